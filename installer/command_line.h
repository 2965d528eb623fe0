// The installer's command line: the arguments after the program's name as one
// text, the form a windowed program receives it in.
#pragma once

#include <string>
#include <string_view>

// On Windows the process's command line after the program's name, as the
// system passes it to a windowed program's entry point: trailing blanks and
// quotes stay (the runtime's argument vector, argc and argv, would drop
// them). Elsewhere the arguments after the program's name, joined by single
// blanks.
std::string commandLineOf(int argc, const char* const* argv);

// What a windowed program's entry point receives of a process's command
// line: the text after the program's name (quoted, or up to the first blank
// or control character outside quotes) and the blanks that follow it.
std::string_view commandLineAfterProgramName(std::string_view processCommandLine);

// True only for the exact text "-u"; anything else, nothing included, means
// install.
bool isUninstallSwitch(std::string_view commandLine);
