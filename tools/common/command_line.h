// The command-line conventions every tool follows: "--help" prints the usage
// on standard output, "--version" the tool's name and version; an unknown
// option, a bad value or a wrong number of operands is a usage error, one
// line on standard error and a hint, exit status 2. An option's value follows
// "=" or is the next argument ("--target=x86", "--target x86"). "--" ends the
// options, so an operand may start with "-"; "-" alone and negative numbers
// are operands anyway.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tools {

// Exit statuses shared by the tools.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // the work failed: a file, its content, the system
inline constexpr int kExitUsage = 2;   // the command line was wrong; nothing was done

// An option that takes one of a few values ("--target" x64 or x86).
struct ValueOption {
  std::string_view name;
  std::span<const std::string_view> choices;
};

struct ToolSpec {
  std::string_view name;   // "qev-soundpack"
  std::string_view usage;  // the whole usage text, ending with a newline
  std::size_t minOperands = 0;
  std::size_t maxOperands = SIZE_MAX;
  // The options without a value the tool takes besides --help and --version
  // ("--list").
  std::span<const std::string_view> flags = {};
  std::span<const ValueOption> valueOptions = {};
};

struct GivenValue {
  std::string option;  // "--target"
  std::string value;   // one of its choices
};

struct CommandLine {
  std::vector<std::string> operands;
  std::vector<std::string> flags;  // as given, in order
  std::vector<GivenValue> values;  // as given, in order
  bool has(std::string_view flag) const {
    for (const std::string& given : flags)
      if (given == flag) return true;
    return false;
  }
};

// The operands (in UTF-8 on every system), flags and option values to work
// on, or the exit status when the tool is done already (help, version, or a
// usage error that was reported). The ToolSpec's operand counts hold when no
// flag is given.
using ParsedCommandLine = std::variant<CommandLine, int>;

ParsedCommandLine parseCommandLine(const ToolSpec& tool, int argc, const char* const* argv);

// For a tool given a flag, which counts its operands itself: reports a count
// outside the ToolSpec's as the parser does and returns kExitUsage; nothing
// when the count fits.
std::optional<int> checkOperandCount(const ToolSpec& tool, std::size_t given);

// Reports a usage error: "TOOL: MESSAGE" and the hint; returns kExitUsage.
int usageError(const ToolSpec& tool, std::string_view message);
// Reports a failure: "TOOL: MESSAGE"; returns kExitFailed.
int failure(const ToolSpec& tool, std::string_view message);

// Numbers as the tools accept them: decimal, the whole text, nothing more.
std::optional<double> parseNumber(std::string_view text);
std::optional<std::uint32_t> parseUnsigned32(std::string_view text);

}  // namespace tools
