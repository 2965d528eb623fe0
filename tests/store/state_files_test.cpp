#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/os/diagnostics.h"
#include "platform/os/file_system_control.h"
#include "platform/os/file_trace.h"
#include "tests/store/store_fixture.h"

namespace {

class StateFilesTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    setAircraft(1, 11);  // Corrin, CorrinALog.dat
    std::filesystem::create_directories(familyFolder("Corrin"));
  }

  std::filesystem::path log() const { return familyFolder("Corrin") / "CorrinALog.dat"; }
  std::filesystem::path backup(int number) const {
    return familyFolder("Corrin") / ("CorrinALog.dat.bak" + std::to_string(number));
  }

  // One simulator run: load, fly with EngineHours1 at `hours`, unload.
  void run(double hours) {
    resetStore();
    installAndLoad();
    host.set("EngineHours1", hours);
    store().kill();
  }
  double hoursIn(const std::filesystem::path& path) const {
    auto bytes = fileBytes(path);
    return bytes.size() >= 8 ? float64At(bytes, 0) : -1;
  }
};

// A log of `values` values (value p at position p), then a blob of
// 5000 + i, cut or padded to `size` bytes.
std::vector<std::uint8_t> logBytes(std::size_t values, std::size_t size) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t p = 1; p <= values; ++p) appendFloat64(bytes, static_cast<double>(p));
  for (int i = 1; i <= 100; ++i) appendFloat64(bytes, 5000 + i);
  bytes.resize(size, 0);
  return bytes;
}

TEST_F(StateFilesTest, LogLoadTakesItsValuesAndBlobFromTheFileSize) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
    std::size_t valuesInFile;
    int blobValuesInFile;  // the rest of the blob reads as zero
  } cases[] = {
      {"this build's 64-bit size", logBytes(304, 3232), 304, 100},
      {"the 32-bit build's size", logBytes(270, 2960), 270, 100},
      {"404 values", logBytes(404, 4032), 404, 100},
      {"three stray bytes", logBytes(304, 3235), 304, 100},
      {"only a blob", logBytes(0, 800), 0, 100},
      {"shorter than a blob", logBytes(0, 504), 0, 63},
      {"empty", {}, 0, 0},
  };
  for (const auto& c : cases) {
    writeBytes(log(), c.file);
    for (std::size_t p = 1; p <= kLogValueCount; ++p) host.set(logVariableName(p), -1);
    runScript("logLoads = 0");
    resetStore();
    installAndLoad();

    // A name that stands twice ends with the value of its later position.
    const std::size_t set = std::min(c.valuesInFile, kLogValueCount);
    std::map<std::string, double> expected;
    for (std::size_t p = 1; p <= kLogValueCount; ++p) {
      expected[logVariableName(p)] = p <= set ? static_cast<double>(p) : -1;
    }
    for (const auto& [name, value] : expected) EXPECT_EQ(host.get(name), value) << c.name << name;

    EXPECT_EQ(scriptNumber("logLoads"), 1) << c.name;
    EXPECT_EQ(scriptNumber("select('#', unpack(logBlob))"), 100) << c.name;
    for (int i = 1; i <= 100; ++i) {
      const double value = scriptNumber("logBlob[" + std::to_string(i) + "]");
      EXPECT_EQ(value, i <= c.blobValuesInFile ? 5000 + i : 0) << c.name << " blob " << i;
    }
    resetStore();
  }
}

TEST_F(StateFilesTest, LogIsWrittenWhole) {
  installAndLoad();
  host.set("EngineHours1", 1.25);
  host.set("TheLast", 9);
  store().saveLog();
  saves().waitUntilIdle();
  const auto bytes = fileBytes(log());
  ASSERT_EQ(bytes.size(), (kLogValueCount + 100) * 8);
  EXPECT_EQ(float64At(bytes, 0), 1.25);
  EXPECT_EQ(float64At(bytes, (kLogValueCount - 1) * 8), 9);
  // Entries 1 to 100 of the script's table; entry 0 is not stored.
  EXPECT_EQ(float64At(bytes, kLogValueCount * 8), 1001);
  EXPECT_EQ(float64At(bytes, bytes.size() - 8), 1.0);
}

// A table whose entry 100 is not 1 keeps no log, and the maker is told why;
// a save that gets no table at all is told elsewhere (the script's error,
// its missing function), not here.
TEST_F(StateFilesTest, LogIsRewrittenOnlyWhenTheScriptSetsItsSaveFlag) {
  const auto notKept = [](const std::string& read) {
    return std::vector<std::string>{
        "Qev_Ostrane: LuaSaveLog returned entry 100 as " + read +
        ", not the number 1: the maintenance log is not kept (true, nil or any other value that "
        "is not a number reads as 0)"};
  };
  const struct {
    const char* script;
    bool written;
    std::vector<std::string> told;
  } cases[] = {
      {"logFlag = 1", true, {}},
      {"logFlag = '1'", true, {}},
      {"logFlag = 1.0000001", false, notKept("1.0000001")},
      {"logFlag = '1.5'", false, notKept("1.5")},
      {"logFlag = true", false, notKept("0")},
      {"logFlag = nil", false, notKept("0")},
      {"logFlag = 0/0", false, notKept("NaN")},
      {"function LuaSaveLog() return 1 end", false, {}},
      {"function LuaSaveLog() error('broken') end", false, {}},
      {"LuaSaveLog = nil", false, {}},
  };
  std::vector<std::string> told;
  qev::os::control::setDiagnosticSink([&](const std::string& line) { told.push_back(line); });
  for (const auto& c : cases) {
    resetStore();
    installAndLoad();
    runScript(kStateScript);
    runScript(c.script);
    const std::vector<std::uint8_t> old(16, 0xAB);
    writeBytes(log(), old);
    told.clear();
    testing::internal::CaptureStderr();
    store().saveLog();
    testing::internal::GetCapturedStderr();
    saves().waitUntilIdle();
    EXPECT_EQ(fileBytes(log()) != old, c.written) << c.script;
    EXPECT_EQ(told, c.told) << c.script;
  }
  qev::os::control::setDiagnosticSink(nullptr);
}

// Told once in the module's life: not at every autosave, nor again when the
// aircraft is loaded anew.
TEST_F(StateFilesTest, ALogNotKeptIsToldOnceThroughSavesAndReloads) {
  std::vector<std::string> told;
  qev::os::control::setDiagnosticSink([&](const std::string& line) { told.push_back(line); });
  runScript("logFlag = true");
  installAndLoad();
  store().saveLog();
  store().saveLog();
  store().kill();
  installAndLoad();
  store().saveLog();
  store().kill();
  qev::os::control::setDiagnosticSink(nullptr);
  EXPECT_EQ(told.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(log()));
}

TEST_F(StateFilesTest, LogWriteThatFailsHalfwayKeepsThePreviousLog) {
  run(1);
  const auto previous = fileBytes(log());
  resetStore();
  installAndLoad();
  host.set("EngineHours1", 2);
  setWriteLimitForTesting([](const std::filesystem::path&) { return std::size_t{1600}; });
  store().saveLog();
  saves().waitUntilIdle();
  EXPECT_EQ(fileBytes(log()), previous);
}

TEST_F(StateFilesTest, BackupsRotateOncePerRunThatFindsALog) {
  run(1);  // the first run: no log yet, so no backup and no "LuaLoadLog"
  EXPECT_FALSE(std::filesystem::exists(backup(1)));
  EXPECT_EQ(scriptNumber("logLoads"), 0);
  for (int hours = 2; hours <= 6; ++hours) run(hours);
  // At the sixth run's load: backup 1 is the fifth run's log, backup 5 the first's.
  for (int number = 1; number <= 5; ++number) EXPECT_EQ(hoursIn(backup(number)), 6 - number);

  // Runs that find no log keep every backup.
  std::filesystem::remove(log());
  resetStore();
  installAndLoad();
  resetStore();
  for (int number = 1; number <= 5; ++number) EXPECT_EQ(hoursIn(backup(number)), 6 - number);
  EXPECT_FALSE(std::filesystem::exists(log()));

  run(7);
  run(8);
  const double expected[] = {7, 5, 4, 3, 2};
  for (int number = 1; number <= 5; ++number) {
    EXPECT_EQ(hoursIn(backup(number)), expected[number - 1]) << number;
  }
}

// A generation that cannot move on (a folder where backup 3 or backup 5
// belongs) stops the rotation at that move: the failure is reported, the
// newer backups keep their contents, no generation is lost, and no staged
// copy is left behind.
TEST_F(StateFilesTest, RotationStopsAtTheFirstMoveThatFailsAndLosesNoGeneration) {
  for (const int blocked : {3, 5}) {
    SCOPED_TRACE(blocked);
    std::filesystem::remove_all(documents());
    std::filesystem::create_directories(familyFolder("Corrin"));
    for (int hours = 1; hours <= 5; ++hours) run(hours);
    // The log holds run 5, backups 1 to 4 runs 4 to 1.
    std::filesystem::remove(backup(blocked));
    std::filesystem::create_directory(backup(blocked));
    const auto generations = [this] {
      std::multiset<double> held;
      for (int number = 1; number <= 5; ++number) {
        if (std::filesystem::is_regular_file(backup(number))) held.insert(hoursIn(backup(number)));
      }
      return held;
    };
    const auto before = generations();
    const auto newest = fileBytes(backup(1));
    const auto second = fileBytes(backup(2));

    std::vector<std::string> failed;
    qev::os::control::setFileEventObserver([&](const qev::os::FileEvent& event) {
      if (event.action == qev::os::FileAction::WriteFailed) {
        failed.push_back(event.path.filename().string());
      }
    });
    resetStore();
    installAndLoad();
    resetStore();
    qev::os::control::setFileEventObserver(nullptr);

    EXPECT_EQ(failed, std::vector<std::string>{backup(blocked).filename().string()});
    EXPECT_EQ(fileBytes(backup(1)), newest);
    EXPECT_EQ(fileBytes(backup(2)), second);
    EXPECT_EQ(generations(), before);
    EXPECT_TRUE(std::filesystem::is_directory(backup(blocked)));
    EXPECT_EQ(hoursIn(log()), 5);
    std::filesystem::path staged = backup(1);
    staged += ".new";
    EXPECT_FALSE(std::filesystem::exists(staged));
  }
}

// A state file that is there but fails to read at the load (an I/O error, a
// file another program holds open) keeps what it holds: none of the module's
// later saves, nor those after the aircraft is loaded again, write over it,
// each is reported instead, and a log that fails leaves the backups alone.
TEST_F(StateFilesTest, FileThatCouldNotBeReadAtTheLoadIsNeverWrittenOver) {
  const std::filesystem::path globalSettings = documents() / "Qev" / "FSXOstrane.dat";
  std::filesystem::path radio = log();
  radio += ".f";
  for (const auto& unreadable : {log(), globalSettings, radio}) {
    std::filesystem::remove_all(documents());
    std::filesystem::create_directories(familyFolder("Corrin"));
    host.set("SoundEffects", 0.25);
    run(1);
    run(2);
    const std::filesystem::path files[] = {log(), backup(1), globalSettings, radio};
    std::map<std::filesystem::path, std::vector<std::uint8_t>> before;
    for (const auto& file : files) before[file] = fileBytes(file);
    ASSERT_FALSE(before[unreadable].empty()) << unreadable;

    std::vector<std::string> events;
    qev::os::control::setFileEventObserver([&](const qev::os::FileEvent& event) {
      if (event.path == unreadable) events.push_back(qev::os::fileActionName(event.action));
    });
    qev::os::control::setReadFault(
        [&](const std::filesystem::path& path) { return path == unreadable ? EIO : 0; });
    resetStore();
    installAndLoad();
    if (unreadable == log()) {
      EXPECT_EQ(fileBytes(backup(1)), before[backup(1)]);
      EXPECT_FALSE(std::filesystem::exists(backup(2)));
    }
    // The read works again later in the same module lifetime: what the load
    // did not get is still not written over.
    qev::os::control::setReadFault(nullptr);
    host.set("EngineHours1", 9);
    host.set("SoundEffects", 0.75);
    store().kill();
    store().install();
    deliver();
    frames(StateStore::kStartCountdown + 1);
    store().kill();
    qev::os::control::setFileEventObserver(nullptr);

    EXPECT_EQ(fileBytes(unreadable), before[unreadable]) << unreadable;
    EXPECT_EQ(std::count(events.begin(), events.end(), "write skipped"), 2) << unreadable;
    EXPECT_EQ(std::count(events.begin(), events.end(), "written"), 0) << unreadable;
    // The files that could be read are saved as usual.
    for (const auto& file : {log(), globalSettings}) {
      if (file != unreadable) {
        EXPECT_NE(fileBytes(file), before[file]) << unreadable;
      }
    }
  }
}

TEST_F(StateFilesTest, CompanionOfAnyOtherSizeIsIgnored) {
  const std::string flight = folder.path().string() + "\\Evening.FLT";
  std::vector<std::uint8_t> area(flight.begin(), flight.end());
  area.resize(260, 0);
  simconnect_host::sendClientData("Qev.HelperService", area);
  for (std::size_t size : {807u, 808u, 809u, 0u}) {
    std::vector<std::uint8_t> companion;
    appendFloat64(companion, 3);
    for (int i = 1; i <= 100; ++i) appendFloat64(companion, i);
    companion.resize(size, 0);
    writeBytes(folder.path() / "Evening.qev", companion);
    host.set("CarbFilterOnSwitch", -1);
    runScript("flightLoads = 0");
    resetStore();
    installAndLoad();
    const bool loads = size == 808;
    EXPECT_EQ(host.get("CarbFilterOnSwitch"), loads ? 3 : -1) << size;
    EXPECT_EQ(scriptNumber("flightLoads"), loads ? 1 : 0) << size;
    if (loads) {
      EXPECT_EQ(scriptNumber("flightBlob[100]"), 100);
    }
  }
}

TEST_F(StateFilesTest, GlobalSettingsLoadWithoutAnEmptyPayload) {
  const auto path = documents() / "Qev" / "FSXOstrane.dat";
  // Both arrays hold SoundEffects, PayloadStation1, AutoHydraulicPump.
  const struct {
    const char* name;
    std::array<double, 3> stored;
    std::size_t size;
    std::array<double, 3> expected;
  } cases[] = {
      {"all three", {0.5, 3, 1}, 24, {0.5, 3, 1}},
      {"payload 0", {0.5, 0, 1}, 24, {0.5, 77, 1}},
      {"payload negative", {0.5, -2, 1}, 24, {0.5, 77, 1}},
      {"payload not a number", {0.5, std::nan(""), 1}, 24, {0.5, 77, 1}},
      // Only the payload is guarded: sound effects saved off come back off.
      {"sound effects and pump 0", {0, 3, 0}, 24, {0, 3, 0}},
      {"sound effects and pump negative", {-0.5, 3, -2}, 24, {-0.5, 3, -2}},
      {"23 bytes", {0.5, 3, 1}, 23, {-1, 77, -1}},
      {"25 bytes", {0.5, 3, 1}, 25, {-1, 77, -1}},
  };
  for (const auto& c : cases) {
    auto bytes = encodeGlobalSettings(c.stored);
    bytes.resize(c.size, 0);
    std::filesystem::create_directories(path.parent_path());
    writeBytes(path, bytes);
    host.set("SoundEffects", -1);
    host.set("PayloadStation1", 77);
    host.set("AutoHydraulicPump", -1);
    resetStore();
    installAndLoad();
    EXPECT_EQ(host.get("SoundEffects"), c.expected[0]) << c.name;
    EXPECT_EQ(host.get("PayloadStation1"), c.expected[1]) << c.name;
    EXPECT_EQ(host.get("AutoHydraulicPump"), c.expected[2]) << c.name;
  }

  host.set("SoundEffects", 0.25);
  host.set("PayloadStation1", 12);
  host.set("AutoHydraulicPump", 2);
  store().kill();
  EXPECT_EQ(fileBytes(path), encodeGlobalSettings({0.25, 12, 2}));
}

}  // namespace
