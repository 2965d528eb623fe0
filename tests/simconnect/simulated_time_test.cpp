// The recurring system events follow simulated time.
#include <cmath>

#include "tests/simconnect/test_client.h"

using namespace simconnect_host;

// Each case covers ten simulated seconds split a different way: 600 steps of 1/60 s, 20 of 0.5 s,
// or one step of 10 s. Each way still gives 60 6Hz, 10 1sec and 2 4sec events, so one long step
// delivers every period it crosses. Frame counts advanceFrame calls, one per step.
TEST_F(StandInTest, RecurringEventsCountOverSimulatedTime) {
  struct Case {
    const char* what;
    double step;
    int steps;
    int frames, sixHz, oneSecond, fourSeconds;
  } cases[] = {
      {"60 frames a second for 10 s", 1.0 / 60, 600, 600, 60, 10, 2},
      {"half-second frames", 0.5, 20, 20, 60, 10, 2},
      {"one long step crossing many periods", 10.0, 1, 1, 60, 10, 2},
      {"a stall sends no flood", 1e9, 1, 1, 100, 100, 100},
      {"a NaN step is no time", std::nan(""), 3, 3, 0, 0, 0},
      {"a negative step is no time", -5, 2, 2, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs only once for the whole test, so each case resets the host here before it opens
    // its own client.
    reset();
    TestClient events("events");
    const char* names[] = {"Frame", "6Hz", "1sec", "4sec"};
    // The event ids match the names' indexes, so count(id) below reads the matching event.
    for (DWORD id = 0; id < 4; ++id)
      SimConnect_SubscribeToSystemEvent(events.handle, id, names[id]);
    for (int i = 0; i < c.steps; ++i) {
      advanceFrame(c.step);
      pump();
    }
    EXPECT_EQ(events.count(0), c.frames);
    EXPECT_EQ(events.count(1), c.sixHz);
    EXPECT_EQ(events.count(2), c.oneSecond);
    EXPECT_EQ(events.count(3), c.fourSeconds);
  }
}

TEST_F(StandInTest, FrameRecordCarriesTheFrameRate) {
  TestClient storage("storage");
  SimConnect_SubscribeToSystemEvent(storage.handle, 3, "Frame");
  advanceFrame(1.0 / 30);
  pump();
  auto frames = storage.of(SIMCONNECT_RECV_ID_EVENT_FRAME);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_FLOAT_EQ(frames[0].as<SIMCONNECT_RECV_EVENT_FRAME>().fFrameRate, 30.0f);
  EXPECT_EQ(frames[0].size, sizeof(SIMCONNECT_RECV_EVENT_FRAME));
}
