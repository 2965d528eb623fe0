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
  bool help = false;
};

// None, with the reason in `error`, for an unknown option, a missing value
// or a bad number or host name.
std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error);

std::string_view programUsage();

}  // namespace simhost
