#include "tools/common/command_line.h"

#include <charconv>
#include <cmath>
#include <iostream>

namespace tools {
namespace {

std::string quoted(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 2);
  result.append(1, '\'').append(text).append(1, '\'');
  return result;
}

// "-5" and "-.5" are numbers given where an operand is wanted, which the tool
// then reports as out of range rather than as an unknown option.
bool isOperand(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return true;
  return (argument[1] >= '0' && argument[1] <= '9') || argument[1] == '.';
}

std::string operandCountError(const ToolSpec& tool, std::size_t given) {
  if (given < tool.minOperands) return given == 0 ? "missing operands" : "too few operands";
  return "too many operands (" + std::to_string(given) + ")";
}

}  // namespace

ParsedCommandLine parseCommandLine(const ToolSpec& tool, int argc, const char* const* argv) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (optionsEnded || isOperand(argument)) {
      operands.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      std::cout << tool.usage << std::flush;
      return kExitDone;
    } else if (argument == "--version") {
      std::cout << tool.name << ' ' << QEV_VERSION << std::endl;
      return kExitDone;
    } else {
      return usageError(tool, "unknown option " + quoted(argument));
    }
  }
  if (operands.size() < tool.minOperands || operands.size() > tool.maxOperands)
    return usageError(tool, operandCountError(tool, operands.size()));
  return operands;
}

int usageError(const ToolSpec& tool, std::string_view message) {
  std::cerr << tool.name << ": " << message << "\nTry '" << tool.name << " --help'." << std::endl;
  return kExitUsage;
}

int failure(const ToolSpec& tool, std::string_view message) {
  std::cerr << tool.name << ": " << message << std::endl;
  return kExitFailed;
}

std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::uint32_t> parseUnsigned32(std::string_view text) {
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace tools
