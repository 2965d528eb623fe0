// The built module, both variants, loaded and run by qev-simhost itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using qev_test::ProgramRun;
using qev_test::TempFolder;
using qev_test::writeBytes;

TEST(EndToEnd, TheRandomGaugeDrawsFrom1To1000InBothVariants) {
  std::string scenario = "set AircraftID 3\nframes 50\n";
  for (int i = 1; i <= 16; ++i) {
    const std::string name = "Random_" + std::to_string(i);
    scenario += "expect " + name + " >= 1\nexpect " + name + " <= 1000\n";
  }
  const std::pair<const char*, const char*> variants[] = {{QEV_MODULE_X64, "p3d4"},
                                                          {QEV_MODULE_X86, "fsx"}};
  for (auto [module, host] : variants) {
    SCOPED_TRACE(module);
    TempFolder root;
    const auto file = writeBytes(root.path() / "random.scenario", scenario);
    ProgramRun run = qev_test::runProgram(
        QEV_SIMHOST_PROGRAM,
        {"--module", module, "--host", host, "--root", root.path().string(), "--documents",
         (root.path() / "Documents").string(), "--scenario", file.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("gauges placed: 5 (AVS, storage, events, lua, random)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("frames run: 50"), std::string::npos);
    EXPECT_NE(run.output.find("failed expects: 0"), std::string::npos);
  }
}

// One trace line's field, as written: a number, or a string or list with its quotes.
std::string field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const auto start = line.find(key);
  if (start == std::string::npos) return {};
  const auto value = start + key.size();
  const char open = line[value];
  const auto end = open == '"'   ? line.find('"', value + 1) + 1
                   : open == '[' ? line.find(']', value) + 1
                                 : line.find_first_of(",}", value);
  return line.substr(value, end - value);
}

TEST(EndToEnd, AvsMirrorsAChangedTankIntoItsDefinitionOnTheNextFrame) {
  const std::string scenario = "frames 2\nset TankLeft 12.5\nframes 2\n";
  // "TankLeft" is the second float of definition 3: 12.5 as little-endian bytes.
  const std::string tankLeft125 = "0000000000002940";
  const std::pair<const char*, const char*> variants[] = {{QEV_MODULE_X64, "p3d4"},
                                                          {QEV_MODULE_X86, "fsx"}};
  for (auto [module, host] : variants) {
    SCOPED_TRACE(module);
    TempFolder root;
    const auto file = writeBytes(root.path() / "avs.scenario", scenario);
    const auto trace = root.path() / "trace.jsonl";
    ProgramRun run = qev_test::runProgram(
        QEV_SIMHOST_PROGRAM, {"--module", module, "--host", host, "--root", root.path().string(),
                              "--documents", (root.path() / "Documents").string(), "--scenario",
                              file.string(), "--trace", trace.string()});
    ASSERT_EQ(run.status, 0) << run.output;

    std::vector<int> definitions;  // in the order AVarSetter set them up
    std::string setFrame;
    std::vector<std::pair<std::string, std::string>> tankSends;  // frame, TankLeft bytes
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      if (field(line, "kind") == "\"variable\"" && field(line, "name") == "\"TankLeft\"")
        setFrame = field(line, "frame");
      if (field(line, "client") != "\"AVarSetter\"") continue;
      const std::string function = field(line, "function");
      const std::string args = field(line, "args");
      if (function == "\"SimConnect_AddToDataDefinition\"")
        definitions.push_back(std::stoi(args.substr(2)));
      if (function == "\"SimConnect_SetDataOnSimObject\"" && args.starts_with("[\"3\",")) {
        EXPECT_EQ(args, "[\"3\",\"0\",\"0\",\"0\",\"88\",\"set\"]");
        tankSends.emplace_back(field(line, "frame"), field(line, "data").substr(17, 16));
      }
    }
    ASSERT_EQ(definitions.size(), 90u);
    EXPECT_TRUE(std::is_sorted(definitions.begin(), definitions.end()));
    EXPECT_EQ(definitions.front(), 0);
    EXPECT_EQ(definitions.back(), 26);

    // Sent at initialisation (frame 0) and on each of the four frames; the
    // panel's value arrives on the frame after it was set.
    ASSERT_EQ(setFrame, "2");
    const std::vector<std::pair<std::string, std::string>> expected = {{"0", std::string(16, '0')},
                                                                       {"1", std::string(16, '0')},
                                                                       {"2", std::string(16, '0')},
                                                                       {"3", tankLeft125},
                                                                       {"4", tankLeft125}};
    EXPECT_EQ(tankSends, expected);
  }
}

// The example aircraft with its script and sound pack: its run's trace
// explains it on its own, with a line of each kind.
TEST(EndToEnd, TheTraceShowsTheScriptTheSoundsAndTheScenario) {
  TempFolder root;
  std::filesystem::create_directories(root.path() / "Gauges" / "Ostrane");
  std::filesystem::create_directories(root.path() / "Qev" / "Velloc");
  std::filesystem::copy_file(QEV_EXAMPLE_SCRIPT,
                             root.path() / "Gauges" / "Ostrane" / "Ostrane.lua");
  std::filesystem::copy_file(QEV_EXAMPLE_PACK, root.path() / "Qev" / "Velloc" / "Sounds.pk");
  // The 64-bit module finds the script beside itself.
  std::filesystem::copy_file(QEV_MODULE_X64, root.path() / "Gauges" / "Qev_Ostrane.so");
  // The engine started (a chime, then the looping hum), run, cut off (the
  // hum stops), then the battery switched off (a click); the script's unload
  // watch, a sound it never plays, stays.
  const auto file = writeBytes(root.path() / "sounds.scenario", R"(set AircraftID 3
set Mark 40
frames 60
set Battery1Switch 1
set MixtureRatioLever1Position 100
simvar "RECIP ENG LEFT MAGNETO" "Bool" 0 1
simvar "RECIP ENG RIGHT MAGNETO" "Bool" 0 1
set Eng1_StarterSwitch 1
frames 120
set Eng1_StarterSwitch 0
set MixtureRatioLever1Position 0
frames 180
set Battery1Switch 0
event HEADING_BUG_SET 90
frames 60
expect SoundStats_CurrentCount == 1
)");
  const auto trace = root.path() / "trace.jsonl";
  ProgramRun run = qev_test::runProgram(
      QEV_SIMHOST_PROGRAM, {"--root", root.path().string(), "--title", "Qev Velloc Mk40 Silver",
                            "--scenario", file.string(), "--trace", trace.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> lines;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  // Each row: a kind, and fields some line of that kind holds.
  struct Row {
    const char* kind;
    std::vector<std::pair<const char*, std::string>> fields;
  };
  const Row rows[] = {
      {"variable", {{"name", "\"AircraftID\""}, {"value", "3"}}},
      {"simconnect", {{"function", "\"SimConnect_Open\""}}},
      // The battery switched on at start, by the host's number for the event.
      {"simconnect",
       {{"function", "\"SimConnect_TransmitClientEvent\""}, {"name", "\"TOGGLE_MASTER_BATTERY\""}}},
      {"host_action", {{"event", "\"HEADING_BUG_SET\""}, {"data", "90"}}},
      {"file", {{"action", "\"written\""}}},
      {"script_print", {{"text", "\"[Ostrane] engine caught at 351 rpm, start 1\""}}},
      {"sound", {{"action", "\"create\""}, {"entry", "3"}, {"loop", "false"}}},  // the chime
      {"sound", {{"action", "\"create\""}, {"entry", "1"}, {"loop", "true"}}},   // the hum
      {"sound", {{"action", "\"play\""}, {"entry", "2"}}},                       // the click
      {"sound", {{"action", "\"stop\""}, {"entry", "1"}}},
      {"sound", {{"action", "\"end\""}, {"entry", "3"}}},
      {"scenario",
       {{"file", "\"" + file.string() + "\""}, {"line", "1"}, {"text", "\"set AircraftID 3\""}}},
      {"expect",
       {{"name", "\"SoundStats_CurrentCount\""},
        {"op", "\"==\""},
        {"value", "1"},
        {"actual", "1"},
        {"held", "true"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.kind) + " " + row.fields.front().second);
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      if (field(line, "kind") != "\"" + std::string(row.kind) + "\"") return false;
      return std::all_of(row.fields.begin(), row.fields.end(),
                         [&](const auto& f) { return field(line, f.first) == f.second; });
    });
    EXPECT_TRUE(found);
  }

  // The hum's life in order: created, played, stopped, ended, on one id.
  std::vector<std::string> hum;
  std::string humId;
  for (const auto& line : lines) {
    if (field(line, "kind") != "\"sound\"" || field(line, "entry") != "1") continue;
    if (humId.empty()) humId = field(line, "sound");
    if (field(line, "sound") == humId) hum.push_back(field(line, "action"));
  }
  EXPECT_EQ(hum, (std::vector<std::string>{"\"create\"", "\"play\"", "\"stop\"", "\"end\""}));
  // Every line is one JSON object; the scenario's lines come as they run.
  for (const auto& line : lines)
    EXPECT_TRUE(line.starts_with("{\"frame\":") && line.ends_with("}"));
  EXPECT_NE(run.output.find("[Ostrane] engine caught at 351 rpm"), std::string::npos);
}

TEST(EndToEnd, AFailedExpectOnTheModuleExits1) {
  TempFolder root;
  const auto file = writeBytes(root.path() / "fail.scenario", "frames 2\nexpect Random_1 > 1000\n");
  ProgramRun run = qev_test::runProgram(
      QEV_SIMHOST_PROGRAM,
      {"--module", QEV_MODULE_X64, "--root", root.path().string(), "--documents",
       (root.path() / "Documents").string(), "--scenario", file.string()});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("fail.scenario:2: expect failed: Random_1 > 1000, actual "),
            std::string::npos)
      << run.output;
}

// The README's example of a message box in the trace is one the module
// shows: for a script that does not load, without a caption.
TEST(EndToEnd, TheReadmesMessageBoxIsTheModules) {
  std::ifstream readme(QEV_README);
  std::string example;
  for (std::string line; std::getline(readme, line);) {
    if (!line.starts_with("| `messagebox` |")) continue;
    const auto end = line.rfind('`');
    example = line.substr(line.rfind('`', end - 1) + 1, end - line.rfind('`', end - 1) - 1);
  }
  ASSERT_FALSE(example.empty());
  const std::pair<const char*, const char*> variants[] = {{QEV_MODULE_X64, "p3d4"},
                                                          {QEV_MODULE_X86, "fsx"}};
  for (auto [module, host] : variants) {
    SCOPED_TRACE(module);
    TempFolder root;
    std::filesystem::create_directories(root.path() / "Gauges");
    std::filesystem::copy_file(module, root.path() / "Gauges" / "Qev_Ostrane.so");
    writeBytes(root.path() / "Gauges" / "Ostrane" / "Ostrane.lua", "function ostrane( return\n");
    const auto file = writeBytes(root.path() / "box.scenario", "set AircraftID 3\nframes 21\n");
    const auto trace = root.path() / "trace.jsonl";
    ProgramRun run = qev_test::runProgram(
        QEV_SIMHOST_PROGRAM, {"--root", root.path().string(), "--host", host, "--scenario",
                              file.string(), "--trace", trace.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> boxes;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
      if (line.find("\"kind\":\"messagebox\"") != std::string::npos) boxes.push_back(line);
    EXPECT_EQ(boxes, std::vector<std::string>{example});
  }
}

// The example's scenario runs as it is, in each variant's example root: it
// names its aircraft itself, and every name it gives reaches someone.
TEST(EndToEnd, TheExampleScenarioHoldsRunDirectly) {
  const std::pair<const char*, const char*> variants[] = {{"x64", "p3d4"}, {"x86", "fsx"}};
  for (auto [variant, host] : variants) {
    SCOPED_TRACE(variant);
    TempFolder documents;
    ProgramRun run = qev_test::runProgram(
        QEV_SIMHOST_PROGRAM,
        {"--root", std::string(QEV_EXAMPLE_ROOTS) + "/" + variant, "--host", host, "--documents",
         documents.path().string(), "--scenario", QEV_EXAMPLE_SCENARIO});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("failed expects: 0"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("reaches no one"), std::string::npos) << run.output;
  }
}

// A state file the module fails to write fails the run, as a failed expect does.
TEST(EndToEnd, AStateFileTheModuleCannotWriteFailsTheRun) {
  TempFolder root;
  // The Documents folder is a plain file: nothing can be written under it.
  const auto documents = writeBytes(root.path() / "Documents", "not a folder");
  const auto file = writeBytes(root.path() / "save.scenario", "set AircraftID 3\nframes 40\n");
  ProgramRun run = qev_test::runProgram(
      QEV_SIMHOST_PROGRAM, {"--module", QEV_MODULE_X64, "--root", root.path().string(),
                            "--documents", documents.string(), "--scenario", file.string()});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("file write failed: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("failed expects: 0\n  failed writes: "), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("failed writes: 0"), std::string::npos) << run.output;
}

// A binding the module maps to an input no keyboard or joystick has is told
// by the host, once for the client and input, however often the module maps
// it again; the module tells the axis word it cannot use.
TEST(EndToEnd, AnInputNoKeyboardOrJoystickHasIsToldOnce) {
  const std::pair<const char*, const char*> variants[] = {{QEV_MODULE_X64, "p3d4"},
                                                          {QEV_MODULE_X86, "fsx"}};
  for (auto [module, host] : variants) {
    SCOPED_TRACE(module);
    TempFolder root;
    writeBytes(root.path() / "Documents/Qev/FSX/Harrox/axisConfig.cfg",
               "Flaps_Lever joystick:0:slidr\n\nMagneto1 shft+e\nSunglass shift+g\n");
    const auto file = writeBytes(root.path() / "keys.scenario",
                                 "set AircraftID 4\nframes 30\nkill\ninstall\nframes 30\n"
                                 "input \"shift+g\" down\nframes 1\n");
    ProgramRun run = qev_test::runProgram(
        QEV_SIMHOST_PROGRAM,
        {"--module", module, "--host", host, "--root", root.path().string(), "--documents",
         (root.path() / "Documents").string(), "--scenario", file.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string told =
        "the client \"events\" mapped the input \"shft+e\", which no keyboard or joystick has "
        "(\"shft\" is no key or modifier name); the host binds nothing to it\n";
    const auto first = run.output.find(told);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(told, first + 1), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the client \"events\" mapped the input \"joystick:0:slidr\""),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("axisConfig.cfg:1: \"joystick:0:slidr\" is no input a keyboard or "
                              "joystick has"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("no client mapped the input"), std::string::npos) << run.output;
  }
}

// The host saves a flight into its folder before it tells the module, so the
// companion file lands beside it, from the root, however the flight's path
// is written.
TEST(EndToEnd, ASavedFlightsFolderIsMadeForItsCompanion) {
  TempFolder root;
  std::filesystem::create_directories(root.path() / "Gauges" / "Ostrane");
  std::filesystem::copy_file(QEV_EXAMPLE_SCRIPT,
                             root.path() / "Gauges" / "Ostrane" / "Ostrane.lua");
  std::filesystem::copy_file(QEV_MODULE_X64, root.path() / "Gauges" / "Qev_Ostrane.so");
  const auto file = writeBytes(root.path() / "save.scenario", R"(set AircraftID 3
set Mark 40
frames 30
system FlightSaved "C:\Flights\a.FLT"
system FlightSaved "Flights\Tamber\b.FLT"
frames 1
)");
  ProgramRun run = qev_test::runProgram(
      QEV_SIMHOST_PROGRAM, {"--root", root.path().string(), "--scenario", file.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(root.path() / "C:" / "Flights" / "a.qev"))
      << run.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(root.path() / "Flights" / "Tamber" / "b.qev"))
      << run.output;
  EXPECT_EQ(run.output.find("file write failed"), std::string::npos) << run.output;
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The script's life as the makers' page tells it: loaded once, its globals
// kept through an unload and reload, LuaLoadLog only once a log is there,
// a line for every frame whose call leaves no table, and the entries of the
// maker's own use on the panel.
TEST(EndToEnd, TheScriptLivesOnThroughAReload) {
  TempFolder root;
  writeBytes(root.path() / "Gauges/Ostrane/Ostrane.lua", R"(
calls = 0
print("top level ran\n")
function ostrane(...)
  calls = calls + 1
  if calls >= 6 and calls <= 8 then error("a bad frame") end
  return {[11] = calls, [2] = 7}
end
function LuaSaveLog() return {calls, [100] = 1} end
function LuaLoadLog(saved) print("log loaded with " .. saved .. " calls\n") end
)");
  std::filesystem::copy_file(QEV_MODULE_X64, root.path() / "Gauges" / "Qev_Ostrane.so");
  const auto file = writeBytes(root.path() / "life.scenario", R"(set AircraftID 3
set Mark 40
frames 30
expect ostn_test1 == 9     # called from frame 22 on
kill
install
frames 30
expect ostn_test1 == 39    # the same globals, called on
)");
  ProgramRun run = qev_test::runProgram(
      QEV_SIMHOST_PROGRAM, {"--root", root.path().string(), "--scenario", file.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(countOf(run.output, "top level ran"), 1u) << run.output;
  EXPECT_EQ(countOf(run.output, "Error, no table returned\n"), 3u) << run.output;
  // The first load finds no log; the unload saves one, and the reload reads it.
  EXPECT_EQ(countOf(run.output, "log loaded with "), 1u) << run.output;
  EXPECT_NE(run.output.find("log loaded with 9 calls"), std::string::npos) << run.output;
}

// What the makers' page tells of the script's sounds through an unload and
// reload, in both variants: the unload ends every sound; the ids kept before
// it name no sound after the reload; the end of a sound that does not loop
// reaches soundEndCallback on the first frame after the reload, a looping
// one's never; the sound engine plays again from that frame, with new ids.
TEST(EndToEnd, TheUnloadEndsEverySoundAndTheReloadStartsTheSoundsAfresh) {
  const std::pair<const char*, const char*> variants[] = {{QEV_MODULE_X64, "p3d4"},
                                                          {QEV_MODULE_X86, "fsx"}};
  for (auto [module, host] : variants) {
    SCOPED_TRACE(module);
    TempFolder root;
    writeBytes(root.path() / "Gauges/Ostrane/Ostrane.lua", R"(
frame = 0
function ostrane(...)
  frame = frame + 1
  if frame == 1 then
    loop = Sound.Create(1, true); Sound.Play(loop)
    once = Sound.Create(1); Sound.Play(once)  -- two seconds: cut by the unload
  elseif frame == 5 then
    Sound.Play(loop); Sound.Volume(loop, 0.5); Sound.Stop(once)
    fresh = Sound.Create(1, true); Sound.Play(fresh)
    print("fresh " .. fresh .. "\n")
  end
  return {}
end
function soundEndCallback(pack, id) print("ended " .. id .. " on frame " .. frame .. "\n") end
)");
    std::filesystem::create_directories(root.path() / "Qev" / "Velloc");
    std::filesystem::copy_file(QEV_EXAMPLE_PACK, root.path() / "Qev" / "Velloc" / "Sounds.pk");
    std::filesystem::copy_file(module, root.path() / "Gauges" / "Qev_Ostrane.so");
    const auto file = writeBytes(root.path() / "reload.scenario", R"(set AircraftID 3
set Mark 40
frames 24    # the script's frames 1 to 3
kill
install
frames 2     # its frames 4 and 5
)");
    const auto trace = root.path() / "trace.jsonl";
    ProgramRun run = qev_test::runProgram(
        QEV_SIMHOST_PROGRAM, {"--root", root.path().string(), "--host", host, "--scenario",
                              file.string(), "--trace", trace.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(countOf(run.output, "ended "), 1u) << run.output;
    EXPECT_NE(run.output.find("ended 2 on frame 4\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("fresh 3\n"), std::string::npos) << run.output;

    std::vector<std::string> sounds;  // "frame action sound"
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      if (field(line, "kind") == "\"sound\"")
        sounds.push_back(field(line, "frame") + " " + field(line, "action") + " " +
                         field(line, "sound"));
    }
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"22 \"create\" 1", "22 \"play\" 1", "22 \"create\" 2",
                                        "22 \"play\" 2", "24 \"end\" 1", "24 \"end\" 2",
                                        "26 \"create\" 3", "26 \"play\" 3", "26 \"end\" 3"}));
  }
}

}  // namespace
