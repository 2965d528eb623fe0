// QevserviceInstaller: adds the helper service to the host's add-on list, or
// removes it when started with "-u". The job itself is in install_job.cpp.
#include "installer/command_line.h"
#include "installer/debug_log.h"
#include "installer/install_job.h"
#include "platform/os/os.h"

#ifdef _WIN32
#include <windows.h>

// A windowed program: its command line is the text the system passes here,
// the arguments after the program's name as they were given, trailing blanks
// and quotes included (the runtime's argument vector would drop them).
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  return WinMain(std::string_view(commandLine), qev::os::applicationDataFolder(), debugLog());
}
#else
int main(int argc, char** argv) {
  return WinMain(commandLineOf(argc, argv), qev::os::applicationDataFolder(), debugLog());
}
#endif
