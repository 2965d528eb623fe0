// The command line of qev-simhost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simhost {

struct ProgramOptions {
  std::optional<std::filesystem::path> module;  // none: Gauges/<QEV_GAUGE_MODULE_FILE> in the root
  std::uint64_t frames = 0;                     // run after the scenario
  std::optional<std::filesystem::path> scenario;
  std::optional<std::filesystem::path> trace;
  std::optional<std::filesystem::path> wav;  // the mixed sound output
  std::string host = "p3d4";
  std::optional<std::filesystem::path> documents;
  unsigned framesPerSecond = 60;
  std::optional<std::filesystem::path> root;  // none: the current folder
  std::string title;
  std::vector<std::string> gauges;  // empty: every gauge of the module
  bool help = false;                // --help: print the usage, run nothing
  bool version = false;             // --version: print the version, run nothing
};

// None, with the reason in `error` (one line, without the program's name),
// for an unknown option, a stray argument, a missing value or a bad number
// or host name. Options are read in order: --help or --version ends the
// reading, so what follows them is not checked.
std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error);

std::string_view programUsage();
// "qev-simhost VERSION", the project's version.
std::string programVersion();

}  // namespace simhost
