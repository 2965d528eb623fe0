/*
 * Turns scenario text into commands, checking every line against the command table before anything
 * runs. parseScenario strips a leading UTF-8 byte-order mark, tokenizes each line and hands
 * non-empty ones to parseLine. parseLine finds the first token in kCommands, checks the argument
 * count, then checks each argument by its ArgKind in checkArgument. A bad line adds a "file:line:
 * reason" message and parsing goes on; a good line gets its file, line number and trimmed text.
 * parseScenarioFile reads and checks the file before parsing it.
 */
#include "simhost/scenario_parser.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/os/path_text.h"
#include "platform/simconnect/input_definition.h"
#include "platform/simconnect/text_match.h"
#include "simhost/compare_op.h"
#include "simhost/number_text.h"
#include "simhost/scenario_tokens.h"
#include "simhost/text_file.h"

namespace simhost {
namespace {

// Only the numeric kinds fill Argument::number; Text, UpDown and Operator leave it 0.
enum class ArgKind {
  Text,       // any word or string
  Number,     // a 64-bit float
  Count,      // a frame count, 0 to 2^32 - 1
  Index,      // a 32-bit signed integer
  EventData,  // 32 bits, written signed or unsigned
  Seconds,    // "+" and a finite number of seconds, at most a billion
  UpDown,     // "down" or "up"
  Press,      // "down", "up", or an axis position in the input's raw range
  Operator,   // a comparison of compare_op.h
};

// args lists the argument kinds in order. The first `required` of them must be given and the next
// `optional` may be; kinds beyond those are never read.
struct CommandSpec {
  std::string_view name;
  CommandKind kind;
  std::string_view usage;
  std::array<ArgKind, 4> args;
  int required;
  int optional;
};

using enum ArgKind;

// Later commands add a row here and a case to the runner.
// clang-format off
constexpr CommandSpec kCommands[] = {
    {"frames", CommandKind::Frames, "frames N", {Count}, 1, 0},
    {"set", CommandKind::Set, "set NAME VALUE", {Text, Number}, 2, 0},
    {"simvar", CommandKind::SimVar, "simvar NAME UNITS INDEX VALUE", {Text, Text, Index, Number},
     4, 0},
    {"event", CommandKind::Event, "event NAME DATA", {Text, EventData}, 2, 0},
    {"input", CommandKind::Input, "input \"DEFINITION\" down|up|VALUE", {Text, Press}, 2, 0},
    {"system", CommandKind::System, "system NAME [\"TEXT\"]", {Text, Text}, 1, 1},
    {"state", CommandKind::State, "state NAME \"TEXT\"", {Text, Text}, 2, 0},
    {"clientdata", CommandKind::ClientData, "clientdata NAME \"TEXT\"", {Text, Text}, 2, 0},
    {"weather", CommandKind::Weather, "weather \"METAR\"", {Text}, 1, 0},
    {"clock", CommandKind::Clock, "clock +SECONDS", {Seconds}, 1, 0},
    {"link", CommandKind::Link, "link down|up [CLIENT]", {UpDown, Text}, 1, 1},
    {"kill", CommandKind::Kill, "kill", {}, 0, 0},
    {"install", CommandKind::Install, "install", {}, 0, 0},
    {"expect", CommandKind::Expect, "expect NAME OP VALUE", {Text, Operator, Number}, 3, 0},
    {"print", CommandKind::Print, "print NAME", {Text}, 1, 0},
    {"module", CommandKind::Module, "module \"FILE\" SYMBOL VALUE", {Text, Text, Index}, 3, 0},
    {"title", CommandKind::Title, "title \"TEXT\"", {Text}, 1, 0},
};
// clang-format on

const CommandSpec* findCommand(std::string_view name) {
  // Exact, case-sensitive match on the name; a name in no row gives null.
  for (const auto& spec : kCommands)
    if (spec.name == name) return &spec;
  return nullptr;
}

// The largest clock step accepted, in seconds.
constexpr double kMaxJumpSeconds = 1e9;
// A joystick axis reports its position in this range.
constexpr std::int64_t kAxisMin = -32768;
constexpr std::int64_t kAxisMax = 32767;

// The argument's value, or a description of what is wrong with it.
std::optional<Argument> checkArgument(ArgKind kind, const Token& token, std::string& error) {
  // The text is kept for every kind; number stays 0 for kinds that return early.
  Argument arg{token.text, 0};
  std::optional<double> number;
  switch (kind) {
    case Text: return arg;
    case Number: number = parseNumber(token.text); break;
    case Count:
      // The integer is stored as a double, which holds every 32-bit value exactly.
      if (auto n = parseInteger(token.text, 0, std::numeric_limits<std::uint32_t>::max()))
        number = *n;
      break;
    case Index:
      if (auto n = parseInteger(token.text, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max()))
        number = *n;
      break;
    case EventData:
      // The range spans the int32 minimum to the uint32 maximum so the same 32 bits can be written
      // either way. -1 and 4294967295 are both accepted, as distinct numbers.
      if (auto n = parseInteger(token.text, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::uint32_t>::max()))
        number = *n;
      break;
    case Seconds:
      // Only one leading '+' is taken: "+2.5" gives 2.5, while "++2.5" gets no number and the
      // error below.
      if (token.text.starts_with('+') && !token.text.starts_with("++"))
        number = parseNumber(token.text.substr(1));
      // The parsed value must also be finite and within 0 to kMaxJumpSeconds; otherwise it is
      // dropped and gets the time-step message.
      if (number && !(std::isfinite(*number) && *number >= 0 && *number <= kMaxJumpSeconds))
        number.reset();
      if (!number) {
        error = "bad time step \"" + token.text + "\": expected + and a number of seconds";
        return std::nullopt;
      }
      break;
    case UpDown:
      if (token.text == "down" || token.text == "up") return arg;
      error = "expected down or up, not \"" + token.text + "\"";
      return std::nullopt;
    case Press:
      if (token.text == "down" || token.text == "up") return arg;
      // This unbounded parse only tells a number from other text. "40000" goes on to the range
      // message below, while "left" gets this one.
      if (!parseInteger(token.text, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max())) {
        error = "expected down, up or an axis value, not \"" + token.text + "\"";
        return std::nullopt;
      }
      // The second parse applies the axis range, and its value becomes the argument's number.
      number = parseInteger(token.text, kAxisMin, kAxisMax);
      if (!number) {
        error = "axis value " + token.text + " is outside the input's range, " +
                std::to_string(kAxisMin) + " to " + std::to_string(kAxisMax);
        return std::nullopt;
      }
      break;
    case Operator:
      if (compareOpNamed(token.text)) return arg;
      error = "unknown comparison \"" + token.text + "\" (==, !=, <, >, <=, >=, ~=)";
      return std::nullopt;
  }
  // Reached without a number only by Number, Count, Index and EventData, since Seconds and Press
  // have already returned on failure.
  if (!number) {
    error = "bad number \"" + token.text + "\"";
    return std::nullopt;
  }
  arg.number = *number;
  return arg;
}

std::optional<Command> parseLine(const std::vector<Token>& tokens, std::string& error) {
  // The caller passes only non-empty token lists.
  const Token& head = tokens.front();
  // A quoted first token never names a command, so a quoted frames is an unknown command.
  const CommandSpec* spec = head.quoted ? nullptr : findCommand(head.text);
  if (spec == nullptr) {
    error = "unknown command \"" + head.text + "\"";
    return std::nullopt;
  }
  // The count leaves out the command word: "system X" gives 1, within system's 1 required and 1
  // optional.
  const int given = static_cast<int>(tokens.size()) - 1;
  const std::string usage = " (usage: " + std::string(spec->usage) + ")";
  if (given < spec->required) {
    error = "missing argument" + usage;
    return std::nullopt;
  }
  if (given > spec->required + spec->optional) {
    error = "too many arguments" + usage;
    return std::nullopt;
  }
  // file, line and text stay empty here; parseScenario fills them once the line is accepted.
  Command command{spec->kind, {}, {}, 0, {}};
  for (int i = 0; i < given; ++i) {
    // Arguments are checked in order, and the first bad one ends the line with its message
    // followed by the usage.
    auto arg = checkArgument(spec->args[i], tokens[i + 1], error);
    if (!arg) {
      error += usage;
      return std::nullopt;
    }
    command.args.push_back(std::move(*arg));
  }
  // isAxisValue reads args[1], which exists because input requires two arguments. This runs before
  // the definition check, so a numeric value on a non-axis input gets this message first.
  if (isAxisValue(command) && !simconnect_standin::isAxisInput(command.args[0].text)) {
    error = "\"" + command.args[0].text +
            "\" is a key or joystick button, which goes down or up; only a joystick axis "
            "(\"joystick:N:slider\") takes a value" +
            usage;
    return std::nullopt;
  }
  if (command.kind == CommandKind::Input) {
    // A non-empty fault rejects the definition and is quoted in the message.
    const auto input = simconnect_input::checkInputDefinition(command.args[0].text);
    if (!input.fault.empty()) {
      error = "no keyboard or joystick has the input \"" + command.args[0].text + "\" (" +
              input.fault + ")" + usage;
      return std::nullopt;
    }
  }
  return command;
}

// The line as the trace shows it: without the blanks around it or a CR left
// by CR LF line ends.
std::string trimmed(const std::string& line) {
  // Spaces, tabs and CR are trimmed at both ends; a line of only those gives an empty string.
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

ParseResult parseScenario(std::string_view text, const std::string& fileName) {
  ParseResult result;
  // Editors that save UTF-8 with a byte-order mark put it before the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Only a mark at the very start is removed; one anywhere else stays part of its line.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::istringstream lines{std::string(text)};
  std::string line;
  // Numbering counts every line, including those skipped below, so messages point at the right
  // line of the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string error;
    auto tokens = tokenizeLine(line, error);
    // A line that yields no tokens is skipped. A tokenizing error leaves tokens empty, skips
    // parseLine and reports tokenizeLine's message.
    if (tokens && tokens->empty()) continue;
    std::optional<Command> command;
    if (tokens) command = parseLine(*tokens, error);
    if (!command) {
      // The bad line is reported and parsing goes on, so one pass lists every bad line while the
      // scenario keeps only the good ones.
      result.errors.push_back(fileName + ":" + std::to_string(number) + ": " + error);
      continue;
    }
    command->file = fileName;
    command->line = number;
    command->text = trimmed(line);
    result.scenario.commands.push_back(std::move(*command));
  }
  return result;
}

ParseResult parseScenarioFile(const std::filesystem::path& file) {
  ParseResult result;
  std::string reason;
  const std::string name = qev::os::pathText(file);
  // Unlike parseScenario's file:line messages, the two read failures carry the program's name as
  // prefix. Text that reads and passes isText replaces the empty result whole.
  const auto text = readWholeFile(file, reason);
  if (!text) {
    result.errors.push_back("qev-simhost: cannot read the scenario file " + name + ": " + reason);
  } else if (!isText(*text, reason)) {
    result.errors.push_back("qev-simhost: the scenario file " + name +
                            " is not a text file: " + reason);
  } else {
    result = parseScenario(*text, name);
  }
  return result;
}

}  // namespace simhost
