/*
 * Skips argv[0] when present; with argc 0 the result is empty.
 */
#include "platform/os/program_arguments.h"

#include <algorithm>

namespace qev::os {

std::vector<std::string> programArguments(int argc, const char* const* argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

}  // namespace qev::os
