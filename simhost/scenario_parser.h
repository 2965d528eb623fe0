// Reads a scenario file whole and checks every line against the command
// table before anything runs, so a bad line stops the run before it starts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/scenario.h"

namespace simhost {

struct ParseResult {
  Scenario scenario;
  std::vector<std::string> errors;  // "file:line: what is wrong", one per bad line

  bool ok() const { return errors.empty(); }
};

// `fileName` names the source in messages. A UTF-8 byte-order mark at the
// start of the text is not part of the first line.
ParseResult parseScenario(std::string_view text, const std::string& fileName);
// A file that cannot be read, or is not text (see isText), gives one error
// naming the program, the file and the reason.
ParseResult parseScenarioFile(const std::filesystem::path& file);

}  // namespace simhost
