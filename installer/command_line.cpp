/*
 * Produces the argument text the installer's entry point expects: on Windows the system's own
 * command line with the program name cut off, and elsewhere argv rejoined.
 */
#include "installer/command_line.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Blanks, and the control characters the runtime counts with them.
bool endsWord(char c) { return static_cast<unsigned char>(c) <= ' '; }

#ifdef _WIN32
// The first call measures the size including the terminator, which the string leaves out; a failed
// or empty conversion gives an empty text.
std::string utf8Of(const wchar_t* wide) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(bytes > 0 ? bytes - 1 : 0, '\0');
  if (bytes > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
  return text;
}
#endif

}  // namespace

std::string commandLineOf(int argc, const char* const* argv) {
#ifdef _WIN32
  static_cast<void>(argc);
  static_cast<void>(argv);
  return std::string(commandLineAfterProgramName(utf8Of(GetCommandLineW())));
#else
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
#endif
}

std::string_view commandLineAfterProgramName(std::string_view processCommandLine) {
  std::size_t at = 0;
  bool quoted = false;
  // Quotes toggle, so blanks inside them don't end the name. For "\"a b\" -u" the scan stops at
  // the blank after the closing quote, the next loop skips it, and "-u" is left.
  for (; at < processCommandLine.size() && (quoted || !endsWord(processCommandLine[at])); ++at) {
    if (processCommandLine[at] == '"') quoted = !quoted;
  }
  while (at < processCommandLine.size() && endsWord(processCommandLine[at])) ++at;
  return processCommandLine.substr(at);
}

bool isUninstallSwitch(std::string_view commandLine) { return commandLine == "-u"; }
