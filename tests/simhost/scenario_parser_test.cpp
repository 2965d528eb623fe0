#include "simhost/scenario_parser.h"

#include <gtest/gtest.h>

namespace {

using simhost::CommandKind;

// Each case is one line paired with the kind it must parse to and its arguments. Quoted strings
// arrive without their quotes, and the texts and numbers line up index by index.
TEST(ScenarioParser, ReadsEveryCommandWithItsArguments) {
  struct Case {
    const char* line;
    CommandKind kind;
    std::vector<std::string> texts;
    std::vector<double> numbers;  // of the arguments, in order; 0 for text
  };
  // The limits are tested from both sides. Event data 4294967295 passes here, and 4294967296 is
  // refused among the bad lines below. An axis accepts -32768 and 32767.
  const Case cases[] = {
      {"frames 250", CommandKind::Frames, {"250"}, {250}},
      {"set AircraftID 3", CommandKind::Set, {"AircraftID", "3"}, {0, 3}},
      {"set \"Fuel Left\" -0.5e1", CommandKind::Set, {"Fuel Left", "-0.5e1"}, {0, -5}},
      {"simvar \"GENERAL ENG RPM\" \"Rpm\" 1 2200.5",
       CommandKind::SimVar,
       {"GENERAL ENG RPM", "Rpm", "1", "2200.5"},
       {0, 0, 1, 2200.5}},
      {"event AXIS_ELEVATOR_SET -16383",
       CommandKind::Event,
       {"AXIS_ELEVATOR_SET", "-16383"},
       {0, -16383}},
      {"event THROTTLE_SET 4294967295",
       CommandKind::Event,
       {"THROTTLE_SET", "4294967295"},
       {0, 4294967295.0}},
      {"input \"joystick:0:button:3\" down",
       CommandKind::Input,
       {"joystick:0:button:3", "down"},
       {0, 0}},
      {"input \"joystick:0:slider\" -32768",
       CommandKind::Input,
       {"joystick:0:slider", "-32768"},
       {0, -32768}},
      {"input \"joystick:1:zaxis\" 32767",
       CommandKind::Input,
       {"joystick:1:zaxis", "32767"},
       {0, 32767}},
      {"system 4sec", CommandKind::System, {"4sec"}, {0}},
      // Backslashes are plain characters; a # inside a string is no comment.
      {"system FlightSaved \"C:\\Flights\\a#1.FLT\"  # saved",
       CommandKind::System,
       {"FlightSaved", "C:\\Flights\\a#1.FLT"},
       {0, 0}},
      {"state AircraftLoaded \"SimObjects\\Airplanes\\V\\aircraft.cfg\"",
       CommandKind::State,
       {"AircraftLoaded", "SimObjects\\Airplanes\\V\\aircraft.cfg"},
       {0, 0}},
      {"clientdata Qev.HelperService \"C:\\Flights\\b.FLT\"",
       CommandKind::ClientData,
       {"Qev.HelperService", "C:\\Flights\\b.FLT"},
       {0, 0}},
      {"weather \"EGLL 121250Z 24012KT 9999 FEW030 12/08 Q1012\"",
       CommandKind::Weather,
       {"EGLL 121250Z 24012KT 9999 FEW030 12/08 Q1012"},
       {0}},
      {"clock +30.5", CommandKind::Clock, {"+30.5"}, {30.5}},
      {"link down", CommandKind::Link, {"down"}, {0}},
      {"link up \"Qev sound\"", CommandKind::Link, {"up", "Qev sound"}, {0, 0}},
      {"kill", CommandKind::Kill, {}, {}},
      {"install", CommandKind::Install, {}, {}},
      {"expect Random_1 ~= 1e3", CommandKind::Expect, {"Random_1", "~=", "1e3"}, {0, 0, 1000}},
      {"print Mark", CommandKind::Print, {"Mark"}, {0}},
      {"title \"Qev Velloc Mk40 Silver\"", CommandKind::Title, {"Qev Velloc Mk40 Silver"}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto result = simhost::parseScenario(std::string("\n# a comment\n\t\n") + c.line, "s");
    ASSERT_TRUE(result.ok()) << result.errors.front();
    ASSERT_EQ(result.scenario.commands.size(), 1u);
    const auto& command = result.scenario.commands.front();
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.where(), "s:4");
    ASSERT_EQ(command.args.size(), c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(command.args[i].text, c.texts[i]);
      // The numbers are compared exactly, so for example "-0.5e1" must read as -5 and "1e3" as
      // 1000.
      EXPECT_EQ(command.args[i].number, c.numbers[i]);
    }
  }
}

// A bad line yields one error that begins with the file name and the line number, followed by the
// message. The valid lines around it add no error.
TEST(ScenarioParser, ReportsEveryBadLineWithItsPlace) {
  struct Case {
    const char* line;
    const char* message;
  };
  // These cases pin down the rules. A frame count must be a whole, non-negative number. An input
  // value must be down, up or a whole axis value from -32768 to 32767, and only an axis takes a
  // value. A key or joystick input name is checked for its parts.
  const Case cases[] = {
      {"fly 3", "unknown command \"fly\""},
      {"\"frames\" 3", "unknown command \"frames\""},
      {"set AircraftID", "missing argument (usage: set NAME VALUE)"},
      {"simvar \"PLANE ALTITUDE\" \"Feet\" 0", "missing argument"},
      {"kill now", "too many arguments"},
      {"system SimStart \"a\" \"b\"", "too many arguments"},
      {"frames ten", "bad number \"ten\""},
      {"frames -1", "bad number \"-1\""},
      {"frames 2.5", "bad number \"2.5\""},
      {"set Mark 4O", "bad number \"4O\""},
      {"simvar \"A\" \"B\" 1.5 2", "bad number \"1.5\""},
      {"event THROTTLE_SET 4294967296", "bad number \"4294967296\""},
      {"weather \"EGLL 121250Z", "unterminated string"},
      {"state AircraftLoaded \"a\"b", "no blank after the string"},
      {"set Fu\"el 1", "stray double quote"},
      {"input \"joystick:0:button:1\" sideways",
       "expected down, up or an axis value, not \"sideways\""},
      {"input \"joystick:0:slider\" 0.5", "expected down, up or an axis value, not \"0.5\""},
      {"input \"joystick:0:slider\" 32768",
       "axis value 32768 is outside the input's range, -32768 to 32767"},
      {"input \"joystick:0:slider\" -32769",
       "axis value -32769 is outside the input's range, -32768 to 32767"},
      // Only an axis has a position.
      {"input \"shift+a\" 16000",
       "\"shift+a\" is a key or joystick button, which goes down or up; only a joystick axis"},
      {"input \"Joystick:0:Button:3\" 0", "\"Joystick:0:Button:3\" is a key or joystick button"},
      {"input \"joystick:0\" 0", "\"joystick:0\" is a key or joystick button"},
      // A press of what no keyboard or joystick has would reach no one unnoticed.
      {"input \"shft+e\" down",
       "no keyboard or joystick has the input \"shft+e\" (\"shft\" is no key or modifier name)"},
      {"input \"banana\" up", "(\"banana\" is no key or modifier name)"},
      {"input \"ctrl+\" down", "(a '+' with no key or modifier on one side)"},
      {"input \"ctrl+shift\" down", "(it has modifiers but no key)"},
      {"input \"ctrl+shift+alt+a\" down", "(more than two modifiers)"},
      {"input \"shift+joystick:0:button:1\" down", "(a joystick input stands alone"},
      {"input \"joystick:0:button\" down", "(a button needs its number"},
      {"input \"joystick:0:slidr\" 100", "(\"slidr\" is no joystick input"},
      {"input \"joystick:0:slider:2\" down", "(only a button takes a number"},
      {"link sideways", "expected down or up"},
      {"expect Mark => 40", "unknown comparison \"=>\""},
      {"clock 5", "bad time step \"5\""},
      {"clock +nan", "bad time step"},
      {"clock +-5", "bad time step"},
      {"title", "missing argument (usage: title \"TEXT\")"},
      // A byte-order mark is skipped at the start of the file only.
      {"\xEF\xBB\xBF"
       "frames 1",
       "unknown command \"\xEF\xBB\xBF"
       "frames\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto result =
        simhost::parseScenario(std::string("frames 1\n") + c.line + "\nframes 2\n", "bad.scenario");
    // Exactly one error: the valid "frames" lines before and after the bad one raise none.
    ASSERT_EQ(result.errors.size(), 1u);
    // rfind with position 0 only matches at the start, so this requires the message to begin with
    // "bad.scenario:2: ".
    EXPECT_EQ(result.errors.front().rfind("bad.scenario:2: ", 0), 0u) << result.errors.front();
    EXPECT_NE(result.errors.front().find(c.message), std::string::npos) << result.errors.front();
  }
}

TEST(ScenarioParser, AByteOrderMarkStartsTheFirstLine) {
  auto result = simhost::parseScenario(
      "\xEF\xBB\xBF"
      "frames 2\r\nprint Mark\r\n",
      "bom.scenario");
  ASSERT_TRUE(result.ok()) << result.errors.front();
  ASSERT_EQ(result.scenario.commands.size(), 2u);
  EXPECT_EQ(result.scenario.commands[0].kind, CommandKind::Frames);
  EXPECT_EQ(result.scenario.commands[0].text, "frames 2");
  EXPECT_EQ(result.scenario.commands[0].where(), "bom.scenario:1");
}

// An unreadable path gives one "cannot read" error in the result and no commands.
TEST(ScenarioParser, ReportsAMissingFile) {
  auto result = simhost::parseScenarioFile("/nonexistent/a.scenario");
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors.front().find("cannot read"), std::string::npos);
}

}  // namespace
