// QevserviceInstaller: adds the helper service to the host's add-on list, or
// removes it when started with "-u". The job itself is in install_job.cpp.
#include "installer/command_line.h"
#include "installer/debug_log.h"
#include "installer/install_job.h"
#include "platform/os/os.h"

int main(int argc, char** argv) {
  return WinMain(commandLineOf(argc, argv), qev::os::applicationDataFolder(), debugLog());
}
