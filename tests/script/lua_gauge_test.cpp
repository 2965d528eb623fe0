#include "script/lua_gauge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_host.h"
#include "platform/os/diagnostics.h"
#include "platform/os/os_control.h"
#include "platform/os/thread_cpu_clock.h"
#include "platform/simconnect/simconnect_host.h"
#include "script/script_interpreter.h"
#include "script/script_limits.h"
#include "sound/sound_engine.h"
#include "tests/script/lua_gauge_fixture.h"

namespace {

// A frame function that counts its calls into "Throttle1Value".
const char* const kCountingScript =
    "calls = 0 function ostrane() calls = calls + 1 return {[0] = calls} end";

std::string scriptReturning(int id) {
  return "function ostrane() return {[0] = " + std::to_string(id) + "} end";
}

TEST_F(LuaGaugeTest, StartsOnTheTwentyFirstFrameAndCallsTheScriptFromTheNext) {
  writeFile("Gauges/Ostrane/Ostrane.lua", kCountingScript);
  host.set("AircraftID", 3);
  install();
  frames(21);
  EXPECT_TRUE(gauge().started());
  EXPECT_EQ(host.get("Throttle1Value"), 0);
  frames(1);
  EXPECT_EQ(host.get("Throttle1Value"), 1);
  frames(5);
  EXPECT_EQ(host.get("Throttle1Value"), 6);
}

// Each entry of the frame function's table sets its own named variable: the
// throttle and propeller values and the three control surfaces, which the
// panel's controls read back.
TEST_F(LuaGaugeTest, TableEntriesSetTheirNamedVariables) {
  writeFile("Gauges/Ostrane/Ostrane.lua",
            "function ostrane() local t = {} for i = 0, 99 do t[i] = 1000 + i end "
            "for i = 112, 198 do t[i] = 1000 + i end return t end");
  host.set("AircraftID", 3);
  install();
  frames(22);
  const struct {
    int entry;
    const char* name;
  } entries[] = {{0, "Throttle1Value"}, {1, "RPM1Value"},       {42, "Eng1_RPM"},
                 {180, "AileronValue"}, {181, "ElevatorValue"}, {182, "RudderValue"}};
  for (const auto& e : entries) EXPECT_EQ(host.get(e.name), 1000 + e.entry) << e.name;
}

TEST_F(LuaGaugeTest, TypeSetAfterTheTestNeverStarts) {
  writeFile("Gauges/Ostrane/Ostrane.lua", kCountingScript);
  install();
  frames(21);
  host.set("AircraftID", 3);
  frames(100);
  EXPECT_FALSE(gauge().started());
  EXPECT_EQ(host.get("Throttle1Value"), 0);
}

TEST_F(LuaGaugeTest, InstallRegistersTheExchangeAndOpensItsClient) {
  install();
  EXPECT_EQ(host.namedCount(), 244u + 2u);  // the exchange's, "RxpInstalled", "DetectedP3D"
  const auto client = simconnect_host::client("Qev sound");
  ASSERT_TRUE(client);
  EXPECT_TRUE(client->hasDispatch);
  EXPECT_EQ(client->systemEvents.at(1), "frame");
  simconnect_host::sendSystemEvent("frame");
  frames(1);
  EXPECT_EQ(simconnect_host::client("Qev sound")->systemEvents.count(1), 0u)
      << "only the first frame event is wanted";
}

// Which script a type loads, with the plain script beating the compiled one,
// and what the pilot sees when none loads.
TEST_F(LuaGaugeTest, ScriptChosenByTypeAndForm) {
  struct File {
    const char* name;
    int id;  // 0: a file the interpreter rejects
    bool compiled;
  };
  const struct {
    int type;
    std::vector<File> files;
    int expected64;
    int expected32;
    std::vector<std::string> boxes;
  } cases[] = {
      {12, {{"Ostrane2.lua", 2, false}, {"Ostrane.lua", 1, false}}, 2, 1, {}},
      {7, {{"Ostrane2.lua", 2, false}, {"Ostrane.lua", 1, false}}, 2, 2, {}},
      {5, {{"Ostrane3.lua", 3, false}, {"Ostrane.lua", 1, false}}, 3, 3, {}},
      {4, {{"Ostrane.lua", 1, false}, {"Ostrane2.lua", 2, false}}, 1, 1, {}},
      {11, {{"Ostrane.lua", 1, false}, {"Ostrane3.lua", 3, false}}, 1, 1, {}},
      {3, {{"Ostrane.lua", 1, false}, {"sound_log", 9, true}}, 1, 1, {}},
      {3, {{"sound_log", 9, true}, {"sound_log2", 8, true}}, 9, 9, {}},
      {6, {{"sound_log", 9, true}, {"sound_log2", 8, true}}, 8, 8, {}},
      {3, {}, 0, 0, {"attempt to call a nil value"}},
      {3, {{"Ostrane.lua", 0, false}}, 0, 0, {"Can't load file", "attempt to call a nil value"}},
      {3, {{"sound_log", 0, true}}, 0, 0, {"Can't load file", "attempt to call a nil value"}},
  };
  for (const auto& c : cases) {
    restartModule();
    std::filesystem::remove_all(root / "Gauges" / "Ostrane");
    for (const auto& f : c.files) {
      const std::string path = std::string("Gauges/Ostrane/") + f.name;
      if (f.id == 0 && !f.compiled)
        writeFile(path, "function ostrane( return");
      else if (f.id == 0)
        writeCompiled(path, "local x = 1");  // replaced below by a damaged copy
      else if (f.compiled)
        writeCompiled(path, scriptReturning(f.id));
      else
        writeFile(path, scriptReturning(f.id));
      if (f.id == 0 && f.compiled) {
        // A flipped byte in the first block: the pad still fits, the chunk
        // does not load.
        std::fstream file(root / path, std::ios::in | std::ios::out | std::ios::binary);
        char first = 0;
        file.read(&first, 1);
        file.seekp(0);
        first = static_cast<char>(first ^ 0x5A);
        file.write(&first, 1);
      }
    }
    qev::os::control::clearMessageBoxes();
    host.set("Throttle1Value", -1);
    host.set("AircraftID", c.type);
    install();
    frames(22);
    const int expected = QEV_HOST_32BIT ? c.expected32 : c.expected64;
    EXPECT_EQ(host.get("Throttle1Value"), expected) << "type " << c.type;
    const auto boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), c.boxes.size()) << "type " << c.type;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      EXPECT_NE(boxes[i].find(c.boxes[i]), std::string::npos) << boxes[i];
    // Every box the script causes: no caption, the error icon.
    for (const auto& box : qev::os::control::messageBoxes()) {
      EXPECT_EQ(box.caption, "") << box.text;
      EXPECT_EQ(box.style, qev::os::kMessageBoxIconError) << box.text;
    }
  }
}

TEST_F(LuaGaugeTest, MainChunkErrorKeepsTheGlobalsDefinedBeforeIt) {
  writeFile("Gauges/Ostrane/Ostrane.lua", scriptReturning(5) + " error('late', 0)");
  host.set("AircraftID", 3);
  install();
  frames(22);
  EXPECT_EQ(host.get("Throttle1Value"), 5);
  EXPECT_EQ(messageBoxes(), std::vector<std::string>{"late"});
}

// A call that runs out of its budget, at load or in a frame, however the
// script catches the error, costs the host that one budget, not every frame:
// the script is stopped, said once, and the frames go on as without a script
// until the aircraft is loaded again. The module's own budget is one second.
TEST_F(LuaGaugeTest, ScriptOverItsBudgetIsStoppedUntilTheAircraftIsLoadedAgain) {
  using std::chrono::milliseconds;
  const milliseconds shortBudget{100};
  // The frame function is stuck, on line 3, while "Throttle1Position" is 0.
  const auto stuckWhileIdle = [](const std::string& loop) {
    return "function ostrane(throttle)\n  if throttle == 0 then\n    " + loop +
           "\n  end\n  return {[0] = throttle}\nend";
  };
  const struct {
    const char* name;
    std::string script;
    milliseconds budget;
    const char* function;  // the call that runs out
    int line;              // the line it was running
    double afterReload;    // "Throttle1Value" once the aircraft is loaded again
  } cases[] = {
      {"main chunk", scriptReturning(5) + "\nwhile true do end", shortBudget, "Ostrane.lua", 2, 5},
      {"frame function", stuckWhileIdle("while true do end"), kScriptCallBudget, "ostrane", 3, 1},
      {"pcall", stuckWhileIdle("while true do pcall(function() while true do end end) end"),
       shortBudget, "ostrane", 3, 1},
      {"nested pcall",
       stuckWhileIdle("while true do pcall(pcall, function() while true do end end) end"),
       shortBudget, "ostrane", 3, 1},
      {"coroutines",
       stuckWhileIdle(
           "while true do coroutine.resume(coroutine.create(function() while true do end end)) "
           "end"),
       shortBudget, "ostrane", 3, 1},
      {"traceback handler",
       stuckWhileIdle(
           "while true do xpcall(function() while true do end end, debug.traceback) end"),
       shortBudget, "ostrane", 3, 1},
  };
  writeSoundPack();
  for (const auto& c : cases) {
    restartModule(c.budget);
    qev::os::control::clearMessageBoxes();
    std::vector<std::string> diagnostics;
    qev::os::control::setDiagnosticSink(
        [&diagnostics](const std::string& line) { diagnostics.push_back(line); });
    writeFile("Gauges/Ostrane/Ostrane.lua", c.script);
    host.set("AircraftID", 3);
    host.set("Throttle1Position", 0);
    install();
    testing::internal::CaptureStderr();
    // The budget's own clock: the CPU time of the thread that runs the
    // frames, whatever else the machine runs.
    const auto cpu = qev::os::ThreadCpuClock::ofCallingThread();
    const auto start = cpu.now();
    frames(21 + 20);
    const auto took = cpu.now() - start;
    testing::internal::GetCapturedStderr();
    EXPECT_GE(took, c.budget) << c.name;
    EXPECT_LT(took, 2 * c.budget + milliseconds(1000)) << c.name;
    const std::string seconds = c.budget == kScriptCallBudget ? "1" : "0.1";
    // The place as the interpreter gives it in an error: the script's path
    // (its start cut off when long), then the line.
    const auto boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_TRUE(boxes[0].ends_with("/Ostrane.lua:" + std::to_string(c.line) +
                                   ": script ran longer than " + seconds + " s"))
        << c.name << ": " << boxes[0];
    EXPECT_EQ(diagnostics,
              std::vector<std::string>{"Qev_Ostrane: the script's " + std::string(c.function) +
                                       " ran longer than " + seconds +
                                       " s; the script is stopped until the "
                                       "aircraft is loaded again"})
        << c.name;
    EXPECT_EQ(host.get("Throttle1Value"), 0) << c.name;

    gauge().kill();
    host.set("Throttle1Position", 1);
    install();
    frames(1);
    EXPECT_EQ(host.get("Throttle1Value"), c.afterReload) << c.name;
    qev::os::control::setDiagnosticSink({});
  }
}

// The calls into the script made for one frame share one budget: the frame
// function, the reading of its table through "__index", every
// soundEndCallback. A frame whose calls each stay within the budget but
// together pass it stops the script as one call over it does; frames whose
// calls together stay within it go on, however many.
TEST_F(LuaGaugeTest, AFramesCallsShareOneBudget) {
  using std::chrono::milliseconds;
  const milliseconds budget{100};
  // Spends `s` seconds of the process's CPU time.
  const std::string spin =
      "local function spin(s) local t = os.clock() while os.clock() - t < s do end end\n";
  const struct {
    const char* name;
    std::string script;
    int endsAFrame;        // sounds that end before each frame
    const char* stopping;  // the call that runs out, or null
  } cases[] = {
      {"five callbacks of 40 ms",
       spin + "function ostrane() return {[0] = 1} end\n"
              "function soundEndCallback() spin(0.04) end",
       5, "soundEndCallback"},
      {"a frame function of 70 ms and its table's __index of 70 ms",
       spin + "function ostrane() spin(0.07) return setmetatable({}, {__index = function(t, k) "
              "if k == 0 then spin(0.07) return 1 end end}) end",
       0, "ostrane"},
      {"a frame function of 20 ms and two callbacks of 20 ms, frame after frame",
       spin + "function ostrane() spin(0.02) return {[0] = 1} end\n"
              "function soundEndCallback() spin(0.02) end",
       2, nullptr},
  };
  writeSoundPack();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restartModule(budget);
    // What is said of the script (the sounds' missing pack entries are told too).
    std::vector<std::string> diagnostics;
    qev::os::control::setDiagnosticSink([&diagnostics](const std::string& line) {
      if (line.find("script") != std::string::npos) diagnostics.push_back(line);
    });
    writeFile("Gauges/Ostrane/Ostrane.lua", c.script);
    host.set("AircraftID", 3);
    install();
    frames(21);  // the start; the script's frames follow
    qev::os::control::clearMessageBoxes();
    diagnostics.clear();
    for (int frame = 0; frame < 3; ++frame) {
      // Pack entries that do not exist: the sounds end at once.
      for (int i = 0; i < c.endsAFrame; ++i) EXPECT_NE(sounds().createSound(900 + i, false), 0);
      sounds().waitForWorker();
      testing::internal::CaptureStderr();
      frames(1);
      testing::internal::GetCapturedStderr();
    }
    if (c.stopping == nullptr) {
      EXPECT_TRUE(messageBoxes().empty());
      EXPECT_TRUE(diagnostics.empty());
      EXPECT_EQ(host.get("Throttle1Value"), 1);
    } else {
      const auto boxes = messageBoxes();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(boxes[0].ends_with("/Ostrane.lua:1: script ran longer than 0.1 s")) << boxes[0];
      EXPECT_EQ(diagnostics,
                std::vector<std::string>{"Qev_Ostrane: the script's " + std::string(c.stopping) +
                                         " ran longer than 0.1 s; the script is "
                                         "stopped until the aircraft is loaded again"});
    }
    qev::os::control::setDiagnosticSink({});
  }
}

// Sounds of a pack entry that does not exist end at once on the worker, so
// their ends come in creation order without any sound data. Another gauge
// makes them between two frames.
TEST_F(LuaGaugeTest, SoundEndsReachTheScriptInOrderAfterTheFrame) {
  writeFile("Gauges/Ostrane/Ostrane.lua", R"(
    ends = {}
    function ostrane()
      return {[0] = #ends, [11] = ends[1] or 0, [12] = ends[2] or 0, [13] = ends[3] or 0,
              [14] = ends[4] or 0}
    end
    function soundEndCallback(pack, id)
      ends[#ends + 1] = pack
      -- a sound made while hearing of another's end
      if pack == 8 then Sound.Create(80) end
    end)");
  host.set("AircraftID", 3);
  install();
  frames(22);
  ASSERT_TRUE(sounds().running());
  for (std::uint32_t pack : {7u, 8u, 9u}) EXPECT_NE(sounds().createSound(pack, false), 0);
  sounds().waitForWorker();
  frames(1);  // the frame function runs before the three ends are heard
  EXPECT_EQ(host.get("Throttle1Value"), 0);
  sounds().waitForWorker();
  frames(1);  // the end of the sound made inside the callback waits for this frame
  EXPECT_EQ(host.get("Throttle1Value"), 3);
  EXPECT_EQ(host.get("ostn_test1"), 7);
  EXPECT_EQ(host.get("ostn_test2"), 8);
  EXPECT_EQ(host.get("ostn_test3"), 9);
  frames(1);
  EXPECT_EQ(host.get("Throttle1Value"), 4);
  EXPECT_EQ(host.get("ostn_test4"), 80);
  EXPECT_EQ(host.get("SoundStats_CurrentCount"), 0);
}

TEST_F(LuaGaugeTest, SecondInstallAfterKillKeepsSoundAndFreezesWorking) {
  writeFile("Gauges/Ostrane/Ostrane.lua", R"(
    heard = 0
    function ostrane() return {[0] = heard, [199] = 2, [106] = 1} end
    function soundEndCallback() heard = heard + 1 end)");
  host.set("AircraftID", 3);
  install();
  frames(22);
  gauge().kill();
  EXPECT_FALSE(sounds().running());

  install();
  EXPECT_TRUE(sounds().running());
  const auto client = simconnect_host::client("Qev sound");
  ASSERT_TRUE(client);
  EXPECT_EQ(client->mappedEvents.at(66832), "FREEZE_LATITUDE_LONGITUDE_SET");
  EXPECT_EQ(client->mappedEvents.at(66834), "FREEZE_ALTITUDE_SET");
  EXPECT_EQ(client->systemEvents.at(0), "SimStart");

  const auto actionsBefore = simconnect_host::hostActions().size();
  frames(1);
  const auto actions = simconnect_host::hostActions();
  ASSERT_GT(actions.size(), actionsBefore) << "mode 2 freezes through the new client";
  EXPECT_EQ(actions[actionsBefore].eventName, "FREEZE_LATITUDE_LONGITUDE_SET");

  EXPECT_NE(sounds().createSound(5, false), 0);
  sounds().waitForWorker();
  frames(2);
  EXPECT_EQ(host.get("Throttle1Value"), 1);
}

// The host's simulation and master sound switch reach every sound.
TEST_F(LuaGaugeTest, HostEventsPauseResumeAndMuteTheSounds) {
  writeSoundPack();
  writeFile("Gauges/Ostrane/Ostrane.lua", R"(
    function ostrane()
      if not hum then hum = Sound.Create(1, true) Sound.Play(hum) end
      return {}
    end)");
  host.set("AircraftID", 3);
  install();
  frames(22);
  const auto voiceStarted = [] {
    const auto voices = xaudio2_host::sourceVoices();
    return voices.size() == 1 && voices[0].started;
  };
  ASSERT_TRUE(voiceStarted());
  const auto event = [this](DWORD id, DWORD data) {
    SIMCONNECT_RECV_EVENT record{};
    record.dwSize = sizeof record;
    record.dwID = SIMCONNECT_RECV_ID_EVENT;
    record.uEventID = id;
    record.dwData = data;
    gauge().dispatch(&record, sizeof record);
  };
  event(2, 0);  // "SimStop"
  EXPECT_FALSE(voiceStarted());
  event(0, 0);  // "SimStart"
  EXPECT_TRUE(voiceStarted());
  event(3, 0);  // "Sound": the host's sound is off
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.0f);
  event(3, 1);
  EXPECT_EQ(xaudio2_host::masterVolume(), 1.0f);
  event(9, 0);  // no such event
  EXPECT_TRUE(voiceStarted());
}

// The aircraft reloaded in one module lifetime: its sounds come back at the
// script's global volume, and only while the host's sound is on.
TEST_F(LuaGaugeTest, ReloadedAircraftKeepsTheGlobalVolumeAndTheSoundSwitch) {
  writeSoundPack();
  writeFile("Gauges/Ostrane/Ostrane.lua", R"(
    Sound.GlobalVolume(0.25)
    function ostrane() return {} end)");
  host.set("AircraftID", 3);
  install();
  frames(22);
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.25f);
  gauge().kill();
  install();
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.25f);

  SIMCONNECT_RECV_EVENT soundOff{};
  soundOff.dwSize = sizeof soundOff;
  soundOff.dwID = SIMCONNECT_RECV_ID_EVENT;
  soundOff.uEventID = 3;  // "Sound", data 0: the host's sound is off
  gauge().dispatch(&soundOff, sizeof soundOff);
  gauge().kill();
  install();
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.0f);
}

TEST_F(LuaGaugeTest, KillBeforeTheStartOnlyClosesTheClient) {
  install();
  frames(5);
  gauge().kill();
  EXPECT_FALSE(sounds().running());
  EXPECT_FALSE(simconnect_host::client("Qev sound")->open);
}

TEST_F(LuaGaugeTest, WeatherObservationsRaiseTheCloudVariables) {
  writeFile("Gauges/Ostrane/Ostrane.lua", scriptReturning(1));
  host.set("AircraftID", 3);
  install();
  frames(21 + 19);  // the 19th started frame sends the request
  simconnect_host::sendWeatherObservation("KSEA 2BKNxx&CB000 5OVCxx&ST001");
  frames(1);
  EXPECT_EQ(host.get("CloudType"), 4);
  EXPECT_EQ(host.get("CloudCoverage"), 2);

  // A record whose text runs to its end without a NUL is read only that far.
  std::vector<std::uint8_t> record(sizeof(SIMCONNECT_RECV) + sizeof(DWORD) + 12);
  auto* observation = reinterpret_cast<SIMCONNECT_RECV_WEATHER_OBSERVATION*>(record.data());
  observation->dwSize = static_cast<DWORD>(record.size());
  observation->dwID = SIMCONNECT_RECV_ID_WEATHER_OBSERVATION;
  observation->dwRequestID = 6;
  const std::string text = "8BKNxx&CU000";
  std::copy(text.begin(), text.end(), record.begin() + sizeof(SIMCONNECT_RECV) + sizeof(DWORD));
  gauge().dispatch(observation, static_cast<DWORD>(record.size()));
  EXPECT_EQ(host.get("CloudCoverage"), 8);
  EXPECT_EQ(host.get("CloudType"), 4);
  gauge().dispatch(observation, 5);  // too short to be a record: ignored
}

}  // namespace
