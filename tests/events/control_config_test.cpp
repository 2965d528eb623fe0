/*
 * Tests the reader of a family's axis configuration file. The lines before the first completely
 * empty line bind axes, the lines after it bind keys, and loadAxisConfig writes them into the axis
 * and shortcut tables. The fixture identifies a family and builds fresh tables, then reads them
 * back as name-to-binding maps, so each case compares whole tables. The cases cover line ends,
 * word separators, the inversion word, letter case, diagnostics sent to the sink, the choice of
 * folder by host, files that cannot be opened and the path length limit.
 */
#include "events/input/control_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/os/diagnostics.h"
#include "platform/os/os_control.h"
#include "tests/events/events_fixture.h"

namespace {

using Bindings = std::map<std::string, std::string>;

class ControlConfigTest : public events_test::EventsFixture {
 protected:
  // The tables are built here once; tests that read several files rebuild them for each case, so
  // one case's bindings cannot reach the next.
  ControlConfigTest() {
    identify(3);  // the Velloc family
    events::buildAxisTable(axes);
    events::buildShortcutTable(shortcuts);
  }

  // It dereferences identity, so identify must have run before it.
  void load() { events::loadAxisConfig(axes, shortcuts, *identity); }

  // Every configured row: an axis as "input" with " inverted", a key as
  // "key" with " joystick".
  Bindings axisBindings() const {
    Bindings out;
    for (const auto& row : axes) {
      // A row counts as configured when it has an input or is inverted, so an inverted row with no
      // input shows as " inverted".
      if (!row.input.empty() || row.inverted)
        out[row.name] = row.input + (row.inverted ? " inverted" : "");
    }
    return out;
  }
  Bindings keyBindings() const {
    Bindings out;
    for (const auto& row : shortcuts.rows) {
      // A key row likewise counts when it has a key or the joystick flag; a row with neither is
      // left out of the map.
      if (!row.key.empty() || row.joystick)
        out[row.name] = row.key + (row.joystick ? " joystick" : "");
    }
    return out;
  }

  events::AxisTable axes;
  events::ShortcutTable shortcuts;
};

TEST_F(ControlConfigTest, ReadsEachSectionIntoItsTable) {
  struct Case {
    const char* what;
    std::string text;
    Bindings axes;
    Bindings keys;
  };
  // An empty map expects every row unbound. "only True inverts" shows that inversion needs exactly
  // True as the third word, and later words do not stop it. In "a later line overwrites", the bare
  // Gear_Lever line keeps the input a but drops the inversion, as the expected bindings show. In
  // "names match with case", each section keeps only the last line of its exactly spelt name, and
  // gear_lever binds nothing.
  const Case cases[] = {
      {"plain sections",
       "Gear_Lever joystick:0:axis:1\n\nMagneto1 shift+m\n",
       {{"Gear_Lever", "joystick:0:axis:1"}},
       {{"Magneto1", "shift+m"}}},
      {"CR LF line ends, the empty line a lone CR",
       "Gear_Lever joystick:0:axis:1 True\r\n\r\nMagneto1 joystick:0:button:3\r\n",
       {{"Gear_Lever", "joystick:0:axis:1 inverted"}},
       {{"Magneto1", "joystick:0:button:3 joystick"}}},
      {"tabs separate words",
       "Gear_Lever\tjoystick:0:axis:2\tTrue\n",
       {{"Gear_Lever", "joystick:0:axis:2 inverted"}},
       {}},
      {"a line of blanks does not end the axis section",
       "Gear_Lever a\n \t\nFlaps_Lever c\n \r\nMagneto1 b\n\nMagneto2 d",
       {{"Gear_Lever", "a"}, {"Flaps_Lever", "c"}},
       {{"Magneto2", "d"}}},
      {"no empty line: all axis section", "Gear_Lever a\nMagneto1 b\n", {{"Gear_Lever", "a"}}, {}},
      {"an empty first line: all shortcut section",
       "\nGear_Lever a\nMagneto1 b\n",
       {},
       {{"Magneto1", "b"}}},
      {"further empty lines are skipped",
       "\n\nMagneto1 b\n\r\n\nMagneto2 c",
       {},
       {{"Magneto1", "b"}, {"Magneto2", "c"}}},
      {"one name in both tables",
       "Cockpit_Ventilation ax\n\nCockpit_Ventilation key\n",
       {{"Cockpit_Ventilation", "ax"}},
       {{"Cockpit_Ventilation", "key"}}},
      {"only True inverts",
       "Flaps_Lever a true\nGear_Lever b True extra\nElevator_Trim c TRUE\n"
       "Rudder_Trim d Truee\nAileron_Trim e True\n",
       {{"Flaps_Lever", "a"},
        {"Gear_Lever", "b inverted"},
        {"Elevator_Trim", "c"},
        {"Rudder_Trim", "d"},
        {"Aileron_Trim", "e inverted"}},
       {}},
      {"a later line overwrites; a name alone keeps the input, not the inversion",
       "Gear_Lever a True\nGear_Lever\nFlaps_Lever a\nFlaps_Lever b True\n",
       {{"Gear_Lever", "a"}, {"Flaps_Lever", "b inverted"}},
       {}},
      {"names match with case, in their own section",
       "gear_lever a\nAP_PITCH x\nAP_Pitch y\nAP_Pitch z\n\nAP_Pitch k\nAP_PITCH p\n",
       {{"AP_Pitch", "z"}},
       {{"AP_PITCH", "p"}}},
      {"joystick spelt lower case anywhere marks a joystick row",
       "\nMagneto1 Joystick:0:button:1\nMagneto2 xjoysticky\nPrimer joystick:1:button:0\n"
       "Primer\n",
       {},
       {{"Magneto1", "Joystick:0:button:1"},
        {"Magneto2", "xjoysticky joystick"},
        {"Primer", "joystick:1:button:0 joystick"}}},
      {"an empty file clears every binding", "", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    events::buildAxisTable(axes);
    events::buildShortcutTable(shortcuts);
    // A binding from before, which every readable file replaces.
    events::findAxisEntryByName(axes, "Defroster").input = "old";
    events::findShortcutEntryByName(shortcuts, "Sunglass").key = "old";
    // Written under the same host folder and family that load reads for this fixture.
    writeConfig("FSX", "Velloc", c.text);
    load();
    EXPECT_EQ(axisBindings(), c.axes);
    EXPECT_EQ(keyBindings(), c.keys);
  }
}

// Each line the reader skips, and each word of a read line it takes without
// effect or passes over, is told with its file and line, each time the file
// is read; the bindings are read as before.
TEST_F(ControlConfigTest, EachSkippedLineOrWordNotUnderstoodIsToldWithItsLine) {
  std::vector<std::string> told;
  // The sink gathers each diagnostic line in order so it can be compared with the case's list; it
  // is cleared at the end of the test.
  qev::os::control::setDiagnosticSink([&](const std::string& line) { told.push_back(line); });
  // The path in each message is the file load reads, under the test's documents folder.
  const std::string file = (documents.path() / "Qev/FSX/Velloc/axisConfig.cfg").string();
  // at builds the "Qev_Ostrane: file:line: " prefix. skipped adds the suffix for a line dropped
  // whole; at alone marks a word passed over on a line that is still read.
  const auto at = [&](int line, const std::string& message) {
    return "Qev_Ostrane: " + file + ":" + std::to_string(line) + ": " + message;
  };
  const auto skipped = [&](int line, const std::string& message) {
    return at(line, message + "; the line is skipped");
  };
  const auto notInverted = [](const std::string& word, const std::string& name) {
    return "\"" + word +
           "\" is not understood: only \"True\", in this letter case, inverts the "
           "axis; \"" +
           name + "\" is not inverted";
  };
  // This ends each message about an axis line whose input is no joystick axis; the name is still
  // bound to that input, as the last case's tables show.
  const std::string boundTail =
      ": an axis line binds a joystick axis (\"joystick:0:slider\", \"joystick:1:zaxis\"); "
      "\"Flaps_Lever\" is bound to it, and nothing moves it";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> told;
    Bindings axes;
    Bindings keys;
  };
  // An empty told list means the file was read without a message. A misspelt name is reported with
  // its letter-case variant when one exists, otherwise with the nearest binding within two typing
  // mistakes, and a name from the other section is named as such. A byte-order mark stays part of
  // the first word, so the first line is skipped even when its name is right.
  const Case cases[] = {
      {"good lines, blank lines, a name alone and a name in both sections",
       "Radiator_Flap joystick:0:slider True\n \t\nCockpit_Ventilation "
       "joystick:0:xaxis\nGear_Lever\n\n\n"
       "Engine_Starter shift+s\r\n  \nCockpit_Ventilation k\nMagneto1\n",
       {},
       {{"Radiator_Flap", "joystick:0:slider inverted"},
        {"Cockpit_Ventilation", "joystick:0:xaxis"}},
       {{"Engine_Starter", "shift+s"}, {"Cockpit_Ventilation", "k"}}},
      {"wrong letter case in either section",
       "Radiator_flap joystick:0:slider\n\nengine_starter shift+s\n",
       {skipped(1,
                "\"Radiator_flap\" is not an axis binding (letter case counts: \"Radiator_Flap\" "
                "is one)"),
        skipped(3,
                "\"engine_starter\" is not a key binding (letter case counts: \"Engine_Starter\" "
                "is one)")},
       {},
       {}},
      {"no empty line: the keys are read as axes",
       "Flaps_Lever joystick:1:slider\nEngine_Starter shift+s\nmagneto1 joystick:0:button:3\n",
       {skipped(2,
                "\"Engine_Starter\" is a key binding, not an axis binding: the axes end at the "
                "first completely empty line (a line of blanks does not end them)"),
        skipped(3,
                "\"magneto1\" is not an axis binding (letter case counts: \"Magneto1\" is a key "
                "binding)")},
       {{"Flaps_Lever", "joystick:1:slider"}},
       {}},
      {"an axis among the keys, with CR LF line ends",
       "\r\nMagneto1 m\r\nRadiator_Flap joystick:0:slider\r\nrudder_trim x\r\n",
       {skipped(3,
                "\"Radiator_Flap\" is an axis binding, not a key binding: the keys start after the "
                "first completely empty line"),
        skipped(4,
                "\"rudder_trim\" is not a key binding (letter case counts: \"Rudder_Trim\" is an "
                "axis binding)")},
       {},
       {{"Magneto1", "m"}}},
      {"unknown names, with and without a definition; the later line wins",
       "Radiator shift+r\nGear_Lever joystick:0:yaxis\n\nStarter\nEngine_Starter a\nEngine_Starter "
       "b\n",
       {skipped(1, "\"Radiator\" is not an axis binding"),
        skipped(4, "\"Starter\" is not a key binding")},
       {{"Gear_Lever", "joystick:0:yaxis"}},
       {{"Engine_Starter", "b"}}},
      {"the first of two case variants is named",
       "ap_pitch a\n\nap_pitch b\n",
       {skipped(1, "\"ap_pitch\" is not an axis binding (letter case counts: \"AP_Pitch\" is one)"),
        skipped(3, "\"ap_pitch\" is not a key binding (letter case counts: \"AP_PITCH\" is one)")},
       {},
       {}},
      {"names within two typing mistakes of a binding, the nearest and first named",
       "Radiator_Flp a\nRadaitor_Flap b\nradiator_flapp c\n\nEngine_Startr s\nMagnto1 m\n"
       "Magneto n\nRadiator_Flp r\n",
       {skipped(1, "\"Radiator_Flp\" is not an axis binding (did you mean \"Radiator_Flap\"?)"),
        skipped(2, "\"Radaitor_Flap\" is not an axis binding (did you mean \"Radiator_Flap\"?)"),
        skipped(3, "\"radiator_flapp\" is not an axis binding (did you mean \"Radiator_Flap\"?)"),
        skipped(5, "\"Engine_Startr\" is not a key binding (did you mean \"Engine_Starter\"?)"),
        skipped(6, "\"Magnto1\" is not a key binding (did you mean \"Magneto1\"?)"),
        skipped(7, "\"Magneto\" is not a key binding (did you mean \"Magneto1\"?)"),
        skipped(8,
                "\"Radiator_Flp\" is not a key binding (did you mean \"Radiator_Flap\", an axis "
                "binding?)")},
       {},
       {}},
      // An editor's byte-order mark is read as part of the first word, as
      // before; the maker is told of the mark, not of an invisible name.
      {"a byte-order mark before a binding",
       "\xEF\xBB\xBFRadiator_Flap joystick:0:slider\nGear_Lever joystick:0:yaxis\n",
       {skipped(
           1,
           "the file starts with a UTF-8 byte-order mark, which the reader takes as part of the "
           "name \"Radiator_Flap\": save the file without it (as UTF-8 without a byte-order mark, "
           "or ANSI)")},
       {{"Gear_Lever", "joystick:0:yaxis"}},
       {}},
      {"a byte-order mark before a misspelt name",
       "\xEF\xBB\xBFRadiator_flap joystick:0:slider\n",
       {skipped(
           1,
           "the file starts with a UTF-8 byte-order mark, which the reader takes as part of the "
           "name \"Radiator_flap\": save the file without it (as UTF-8 without a byte-order mark, "
           "or ANSI); without it, \"Radiator_flap\" is not an axis binding (letter case counts: "
           "\"Radiator_Flap\" is one)")},
       {},
       {}},
      {"a byte-order mark alone: the first line is not empty and the axes go on",
       "\xEF\xBB\xBF\nMagneto1 m\nGear_Lever joystick:0:yaxis\n",
       {skipped(
            1,
            "the file starts with a UTF-8 byte-order mark, which the reader takes as a word of the "
            "first line (a line of the mark alone is not empty: it does not end the axes): save "
            "the "
            "file without it (as UTF-8 without a byte-order mark, or ANSI)"),
        skipped(2,
                "\"Magneto1\" is a key binding, not an axis binding: the axes end at the first "
                "completely empty line (a line of blanks does not end them)")},
       {{"Gear_Lever", "joystick:0:yaxis"}},
       {}},
      {"good axes and keys, inverted or not, and a name alone",
       "Flaps_Lever joystick:1:slider True\nGear_Lever Joystick:0:ZAxis\nDefroster\n\n"
       "Magneto1 joystick:0:button:3\nEngine_Starter shft+e\n",
       {},
       {{"Flaps_Lever", "joystick:1:slider inverted"}, {"Gear_Lever", "Joystick:0:ZAxis"}},
       {{"Magneto1", "joystick:0:button:3 joystick"}, {"Engine_Starter", "shft+e"}}},
      {"invert words other than True",
       "Flaps_Lever joystick:0:slider TRUE\nGear_Lever joystick:0:xaxis Treu\n"
       "Defroster joystick:0:yaxis 1\n",
       {at(1, notInverted("TRUE", "Flaps_Lever")), at(2, notInverted("Treu", "Gear_Lever")),
        at(3, notInverted("1", "Defroster"))},
       {{"Flaps_Lever", "joystick:0:slider"},
        {"Gear_Lever", "joystick:0:xaxis"},
        {"Defroster", "joystick:0:yaxis"}},
       {}},
      {"words after the last a line holds",
       "Flaps_Lever joystick:0:slider True inverted please\n\nMagneto1 shift+m now\n",
       {at(1,
           "\"inverted\" is not understood: an axis line holds the binding, its joystick axis "
           "and \"True\"; the word is passed over"),
        at(1,
           "\"please\" is not understood: an axis line holds the binding, its joystick axis and "
           "\"True\"; the word is passed over"),
        at(3,
           "\"now\" is not understood: a key line holds the binding and its key; the word is "
           "passed over")},
       {{"Flaps_Lever", "joystick:0:slider inverted"}},
       {{"Magneto1", "shift+m"}}},
      {"a key, a button and a misspelt axis on an axis line",
       "Flaps_Lever shift+f\nFlaps_Lever joystick:0:button:2\nFlaps_Lever joystick:0:slidr True\n",
       {at(1, "\"shift+f\" is a key, not a joystick axis" + boundTail),
        at(2, "\"joystick:0:button:2\" is a joystick button, not an axis" + boundTail),
        at(3,
           "\"joystick:0:slidr\" is no input a keyboard or joystick has (\"slidr\" is no "
           "joystick input (button:M, pov, slider, xaxis, yaxis, zaxis, xrotate, yrotate, "
           "zrotate))" +
               boundTail)},
       {{"Flaps_Lever", "joystick:0:slidr inverted"}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // told is cleared for each case so each case sees only its own lines. No old bindings are
    // planted here, unlike the first test.
    told.clear();
    events::buildAxisTable(axes);
    events::buildShortcutTable(shortcuts);
    writeConfig("FSX", "Velloc", c.text);
    load();
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(axisBindings(), c.axes);
    EXPECT_EQ(keyBindings(), c.keys);
  }
  // The sink's lambda holds a reference to the local told, so it is reset before told goes out of
  // scope.
  qev::os::control::setDiagnosticSink(nullptr);
}

TEST_F(ControlConfigTest, TheNewerHostTriesItsOwnFolderFirst) {
  struct Case {
    bool newerHost;
    bool inP3d;
    bool inFsx;
    Bindings expected;
  };
  // With the newer host, the file written for it wins when present and the other folder's file is
  // used otherwise. Without the newer host, only the other folder is read, so the last case finds
  // no binding.
  const Case cases[] = {
      {true, true, true, {{"Magneto1", "p3d"}}},
      {true, false, true, {{"Magneto1", "fsx"}}},
      {false, true, true, {{"Magneto1", "fsx"}}},
      {false, true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "newer " << c.newerHost << " p3d " << c.inP3d);
    // The whole Qev tree is removed so a file from the previous case cannot be found.
    std::filesystem::remove_all(documents.path() / "Qev");
    if (c.inP3d) writeConfig("P3D", "Velloc", "\nMagneto1 p3d\n");
    if (c.inFsx) writeConfig("FSX", "Velloc", "\nMagneto1 fsx\n");
    // Only the key table is rebuilt, as these files bind only keys; newerHost is set after the
    // rebuild, just before load.
    events::buildShortcutTable(shortcuts);
    shortcuts.newerHost = c.newerHost;
    load();
    EXPECT_EQ(keyBindings(), c.expected);
  }
}

TEST_F(ControlConfigTest, AFileThatCannotBeOpenedKeepsTheBindings) {
  writeConfig("FSX", "Velloc", "Gear_Lever a True\n\nMagneto1 joystick:0:button:1\n");
  load();
  const Bindings axesBefore = axisBindings();
  const Bindings keysBefore = keyBindings();
  // There must be one axis binding first, so the checks below could tell a cleared table from a
  // kept one.
  ASSERT_EQ(axesBefore.size(), 1u);

  const auto file = documents.path() / "Qev/FSX/Velloc/axisConfig.cfg";
  std::filesystem::remove(file);
  // A missing file leaves both tables as they were, unlike the empty file in the first test, which
  // clears them.
  load();
  EXPECT_EQ(axisBindings(), axesBefore);
  EXPECT_EQ(keyBindings(), keysBefore);

  // A folder in the file's place is no file either.
  std::filesystem::create_directory(file);
  load();
  EXPECT_EQ(keyBindings(), keysBefore);
}

TEST_F(ControlConfigTest, AnAircraftOfNoFamilyReadsTheUnknownFolder) {
  // identify switches the family after construction; load reads with the new identity.
  identify(13);
  writeConfig("FSX", "UNKNOWN", "\nMagneto1 m\n");
  load();
  EXPECT_EQ(keyBindings(), (Bindings{{"Magneto1", "m"}}));
}

// The host opens paths of at most 259 characters.
TEST_F(ControlConfigTest, APathOverTheLimitIsNotOpened) {
  const std::string tail = "/Qev/FSX/Velloc/axisConfig.cfg";
  // A path of 259 characters is read and one of 260 is not. The folder is padded with 'd' so the
  // whole path has exactly the length under test.
  for (std::size_t length : {259u, 260u}) {
    SCOPED_TRACE(length);
    auto folder = documents.path();
    // used counts the folder, its separator and the 30-character tail. With a 40-character
    // documents folder, used is 40 + 1 + 30 = 71, and the padding for 259 is 188.
    const std::size_t used = folder.string().size() + 1 + tail.size();
    // A documents folder too long to leave room for padding fails the test instead of producing a
    // path of the wrong length.
    ASSERT_LT(used + 2, length);
    folder /= std::string(length - used, 'd');
    ASSERT_EQ((folder.string() + tail).size(), length);
    // The reader is pointed at the padded folder, and the file is written there so only the length
    // decides.
    qev::os::control::setDocumentsFolder(folder);
    std::filesystem::create_directories(folder.string() + "/Qev/FSX/Velloc");
    std::ofstream(folder.string() + tail) << "\nMagneto1 m\n";

    events::buildShortcutTable(shortcuts);
    load();
    // Only the 260-character path fails to open, leaving no key binding.
    EXPECT_EQ(keyBindings().size(), length == 259u ? 1u : 0u);
  }
}

#if !QEV_HOST_32BIT
// The limit counts the UTF-16 units of the host's wide paths: a character
// outside the basic plane takes two, one from it one.
TEST_F(ControlConfigTest, TheLimitCountsWideUnits) {
  const std::string tail = "/Qev/FSX/Velloc/axisConfig.cfg";
  struct Case {
    std::string character;
    std::size_t units;  // of the character
    std::size_t pathUnits;
    bool opens;
  };
  const Case cases[] = {
      {"\xC3\xA9", 1, 259, true},
      {"\xF0\x9F\x98\x80", 2, 259, true},
      {"\xF0\x9F\x98\x80", 2, 260, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.character.size() << "-byte character, " << c.pathUnits);
    auto folder = documents.path();
    // used counts the character in UTF-16 units, not bytes, so the path reaches pathUnits wide
    // units while its UTF-8 text is longer.
    const std::size_t used = folder.string().size() + 1 + tail.size() + c.units;
    // The padding comes before the character, so the character ends the folder name and sits just
    // before the tail.
    folder /= std::string(c.pathUnits - used, 'd') + c.character;
    qev::os::control::setDocumentsFolder(folder);
    std::filesystem::create_directories(folder.string() + "/Qev/FSX/Velloc");
    std::ofstream(folder.string() + tail) << "\nMagneto1 m\n";

    events::buildShortcutTable(shortcuts);
    load();
    // The character taking two units still opens at 259 units and fails at 260, the same limit as
    // for plain characters.
    EXPECT_EQ(keyBindings().size(), c.opens ? 1u : 0u);
  }
}
#endif

}  // namespace
