// A parsed scenario: the commands of a scenario file, in order, each with
// its checked arguments and the place it came from.
#pragma once

#include <string>
#include <vector>

namespace simhost {

enum class CommandKind {
  Frames,      // frames N
  Set,         // set NAME VALUE
  SimVar,      // simvar NAME UNITS INDEX VALUE
  Event,       // event NAME DATA
  Input,       // input DEFINITION down|up|VALUE
  System,      // system NAME [TEXT]
  State,       // state NAME TEXT
  ClientData,  // clientdata NAME TEXT
  Weather,     // weather METAR
  Clock,       // clock +SECONDS
  Link,        // link down|up [CLIENT]
  Kill,        // kill
  Install,     // install
  Expect,      // expect NAME OP VALUE
  Print,       // print NAME
  Module,      // module FILE SYMBOL VALUE
  Title,       // title TEXT
};

// One argument: its text as written (without quotes) and, for the numeric
// kinds, its value.
struct Argument {
  std::string text;
  double number = 0;
};

struct Command {
  CommandKind kind;
  std::vector<Argument> args;  // optional arguments left out are absent
  std::string file;
  int line = 0;
  std::string text;  // the line as written, for the trace

  // "file:line", for messages about this command.
  std::string where() const { return file + ":" + std::to_string(line); }
};

// Whether an input command moves a joystick axis to a value, rather than
// pressing or releasing the input.
inline bool isAxisValue(const Command& command) {
  return command.kind == CommandKind::Input && command.args[1].text != "down" &&
         command.args[1].text != "up";
}

struct Scenario {
  std::vector<Command> commands;
};

}  // namespace simhost
