#include "installer/command_line.h"

std::string commandLineOf(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

bool isUninstallSwitch(std::string_view commandLine) { return commandLine == "-u"; }
