/*
 * Turns the arguments into a CommandLine by checking each one against a ToolSpec: operands are
 * collected, value options are checked against their choices, flags are recorded, and --help or
 * --version print and finish. Each problem is reported through usageError, so the caller gets back
 * either a CommandLine or the exit status to end with. Arguments reach the parser as UTF-8 on
 * every system. The number parsers accept only a whole decimal text.
 */
#include "tools/common/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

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
  // An empty argument, "-" alone and anything not starting with '-' are operands.
  if (argument.size() < 2 || argument[0] != '-') return true;
  // "-5" has a digit second, so it is an operand; "-x" goes on to the option checks.
  return (argument[1] >= '0' && argument[1] <= '9') || argument[1] == '.';
}

const ValueOption* valueOptionNamed(const ToolSpec& tool, std::string_view name) {
  for (const ValueOption& option : tool.valueOptions)
    if (option.name == name) return &option;
  return nullptr;
}

bool takesNoValue(const ToolSpec& tool, std::string_view name) {
  return std::find(tool.flags.begin(), tool.flags.end(), name) != tool.flags.end();
}

// "a or b", "a, b or c".
std::string alternatives(std::span<const std::string_view> choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // With three choices, ", " goes before the second and " or " before the last: "a, b or c". One
    // choice gives just that choice.
    if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
    text += choices[i];
  }
  return text;
}

// The arguments after the program's name, in UTF-8. Windows hands main
// them in the system's code page, which cannot spell every file name: they
// are taken from the wide command line instead.
std::vector<std::string> argumentsOf(int argc, const char* const* argv) {
#ifdef _WIN32
  static_cast<void>(argc);
  static_cast<void>(argv);
  std::vector<std::string> arguments;
  int count = 0;
  // Element 0 is the program's name, which the loop skips; the array is freed with LocalFree.
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) {
    // With length -1 the size counts the terminating null, hence bytes - 1 characters in the
    // string.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string text(bytes > 0 ? bytes - 1 : 0, '\0');
    // An empty argument needs only the null, so there is nothing to convert.
    if (bytes > 1)
      WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), bytes, nullptr, nullptr);
    arguments.push_back(std::move(text));
  }
  LocalFree(wide);
  return arguments;
#else
  // Skips argv[0] when there is one; argc 0 gives no arguments.
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
#endif
}

}  // namespace

ParsedCommandLine parseCommandLine(const ToolSpec& tool, int argc, const char* const* argv) {
  const std::vector<std::string> arguments = argumentsOf(argc, argv);
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // After "--", every argument is an operand, a second "--" too.
    if (optionsEnded || isOperand(argument)) {
      line.operands.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // "--name=VALUE" is "--name VALUE".
    const auto equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
    const std::string_view name = argument.substr(0, equals);
    const ValueOption* valueOption = valueOptionNamed(tool, name);
    // "--help=x", or a flag given a value, is a usage error of its own rather than an unknown
    // option.
    if (valueOption == nullptr && equals != std::string_view::npos &&
        (takesNoValue(tool, name) || name == "--help" || name == "--version"))
      return usageError(tool, "option " + quoted(name) + " takes no value");
    if (valueOption != nullptr) {
      std::string value;
      if (equals != std::string_view::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken as the value even when it starts with '-'.
        value = arguments[++i];
      } else {
        return usageError(tool, "option " + quoted(name) + " needs a value");
      }
      const auto& choices = valueOption->choices;
      // The value must equal one of the choices exactly.
      if (std::find(choices.begin(), choices.end(), value) == choices.end())
        return usageError(tool,
                          std::string(name) + "=" + value + ": expected " + alternatives(choices));
      line.values.push_back({std::string(name), std::move(value)});
    } else if (argument == "--help" || argument == "-h") {
      std::cout << tool.usage << std::flush;
      // Arguments after --help are not looked at.
      return kExitDone;
    } else if (argument == "--version") {
      std::cout << tool.name << ' ' << QEV_VERSION << std::endl;
      return kExitDone;
    } else if (takesNoValue(tool, argument)) {
      line.flags.emplace_back(argument);
    } else {
      return usageError(tool, "unknown option " + quoted(argument));
    }
  }
  // A flag may ask for other operands (qev-soundpack --list PACK): the tool
  // counts them itself.
  if (line.flags.empty())
    if (const auto status = checkOperandCount(tool, line.operands.size())) return *status;
  return line;
}

std::optional<int> checkOperandCount(const ToolSpec& tool, std::size_t given) {
  // Zero given gets its own message.
  if (given < tool.minOperands)
    return usageError(tool, given == 0 ? "missing operands" : "too few operands");
  if (given > tool.maxOperands)
    return usageError(tool, "too many operands (" + std::to_string(given) + ")");
  return std::nullopt;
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
  // from_chars rejects leading spaces and '+'; trailing text ("1.5x") leaves stop short of end;
  // "inf" and "nan" parse but fail isfinite.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::uint32_t> parseUnsigned32(std::string_view text) {
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  // A '-' sign is rejected, and a value above 4294967295 is out of range.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace tools
