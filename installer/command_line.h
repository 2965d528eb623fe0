// The installer's command line: the arguments after the program's name as one
// text, the form a windowed program receives it in. On Windows the program
// takes that text from the system; elsewhere it joins its arguments.
#pragma once

#include <string>
#include <string_view>

// The arguments after the program's name, joined by single blanks.
std::string commandLineOf(int argc, const char* const* argv);

// True only for the exact text "-u"; anything else, nothing included, means
// install.
bool isUninstallSwitch(std::string_view commandLine);
