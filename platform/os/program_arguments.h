// The arguments a program was started with, after its own name, as UTF-8.
// Windows hands main them in the system's code page, which cannot spell
// every file name: there they come from the wide command line instead.
#pragma once

#include <string>
#include <vector>

namespace qev::os {

std::vector<std::string> programArguments(int argc, const char* const* argv);

}  // namespace qev::os
