// The store's saves run on its save queue: a write held up on the disk holds
// up no frame, the unload waits for every queued write, and writes land in
// the order the saves were made.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "platform/os/file_trace.h"
#include "tests/store/store_fixture.h"

namespace {

using namespace std::chrono_literals;

class SaveQueueTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    setAircraft(1, 11);  // Corrin, CorrinALog.dat
    qev::os::control::setFileEventObserver([this](const qev::os::FileEvent& event) {
      std::lock_guard guard(lock_);
      events_.push_back(std::string(qev::os::fileActionName(event.action)) + " " +
                        event.path.filename().string());
    });
  }
  void TearDown() override {
    releaseWrites();
    saves().waitUntilIdle();
    qev::os::control::setFileEventObserver(nullptr);
    StoreTest::TearDown();
  }

  // From now on every write waits on the disk until releaseWrites().
  void holdWrites() {
    setWriteLimitForTesting([this](const std::filesystem::path&) -> std::optional<std::size_t> {
      std::call_once(entered_, [this] { writeEntered_.set_value(); });
      writesReleased_.wait();
      return std::nullopt;
    });
  }
  bool writeIsHeld() { return writeEnteredFuture_.wait_for(5s) == std::future_status::ready; }
  void releaseWrites() {
    std::call_once(released_, [this] { release_.set_value(); });
  }

  // The "4sec" events up to the next autosave, delivered without waiting for
  // the save queue, as the host's frames would.
  void autosaveWithoutWaiting() {
    for (int i = 0; i < 16; ++i) simconnect_host::sendSystemEvent("4sec");
    simconnect_host::pump();
  }

  std::vector<std::string> events() {
    std::lock_guard guard(lock_);
    return events_;
  }
  void clearEvents() {
    std::lock_guard guard(lock_);
    events_.clear();
  }

  std::filesystem::path log() const { return familyFolder("Corrin") / "CorrinALog.dat"; }

 private:
  std::mutex lock_;
  std::vector<std::string> events_;
  std::once_flag entered_;
  std::promise<void> writeEntered_;
  std::future<void> writeEnteredFuture_ = writeEntered_.get_future();
  std::once_flag released_;
  std::promise<void> release_;
  std::shared_future<void> writesReleased_ = release_.get_future().share();
};

TEST_F(SaveQueueTest, WriteHeldOnTheDiskHoldsUpNoFrame) {
  installAndLoad();
  holdWrites();
  autosaveWithoutWaiting();
  ASSERT_TRUE(writeIsHeld());
  // Frames go on, and further saves are queued, while the first write waits.
  for (int frame = 0; frame < 100; ++frame) {
    store().update();
    simconnect_host::pump();
  }
  autosaveWithoutWaiting();
  EXPECT_FALSE(std::filesystem::exists(log()));
  EXPECT_TRUE(events().empty());

  releaseWrites();
  saves().waitUntilIdle();
  EXPECT_EQ(events(),
            (std::vector<std::string>{"written CorrinALog.dat", "written CorrinALog.dat.f",
                                      "written CorrinALog.dat", "written CorrinALog.dat.f"}));
}

TEST_F(SaveQueueTest, KillReturnsOnlyOnceEveryQueuedSaveIsWritten) {
  installAndLoad();
  host.set("EngineHours1", 5);
  holdWrites();
  autosaveWithoutWaiting();
  ASSERT_TRUE(writeIsHeld());
  host.set("EngineHours1", 6);
  std::thread disk([this] {
    std::this_thread::sleep_for(50ms);
    releaseWrites();
  });
  store().kill();
  // No wait of the test's own: the kill waited.
  EXPECT_EQ(events(),
            (std::vector<std::string>{"written CorrinALog.dat", "written CorrinALog.dat.f",
                                      "written CorrinALog.dat", "written CorrinALog.dat.f",
                                      "written FSXOstrane.dat"}));
  EXPECT_EQ(fileValueAt(log(), 0), 6);
  disk.join();
}

// Saves of one file queued behind one another land in that order: the file
// ends with the last save's values, whatever the first write waited for.
TEST_F(SaveQueueTest, LaterSaveOfAFileLandsAfterTheEarlierOne) {
  const std::string flight = folder.path().string() + "\\Evening.FLT";
  const auto companion = folder.path() / "Evening.qev";
  installAndLoad();
  holdWrites();
  for (double value : {1.0, 2.0, 3.0}) {
    host.set("CarbFilterOnSwitch", value);
    host.set("EngineHours1", value * 10);
    simconnect_host::sendSystemEvent("FlightSaved", flight);
    simconnect_host::pump();
    if (value == 1.0) {
      ASSERT_TRUE(writeIsHeld());
    }
  }
  releaseWrites();
  saves().waitUntilIdle();
  EXPECT_EQ(fileValueAt(companion, 0), 3.0);
  EXPECT_EQ(fileValueAt(log(), 0), 30.0);
  const std::vector<std::string> one = {"written Evening.qev", "written CorrinALog.dat",
                                        "written CorrinALog.dat.f"};
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), one.begin(), one.end());
  EXPECT_EQ(events(), expected);
}

}  // namespace
