/*
 * Ignores argc and argv and rebuilds the arguments from the wide command line, converting each to
 * UTF-8 and dropping the program name.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/os/program_arguments.h"
#include "platform/os/text_encoding.h"

namespace qev::os {

std::vector<std::string> programArguments(int, const char* const*) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

}  // namespace qev::os
