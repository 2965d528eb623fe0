// The call history is kept only when asked, and a call nobody keeps or
// observes makes no record: a host running for hours keeps nothing and a
// frame's sends cost no allocation.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/simconnect/test_client.h"
#include "tests/support/allocation_counter.h"

using namespace simconnect_host;

namespace {

HRESULT sendValue(HANDLE handle, double value) {
  return SimConnect_SetDataOnSimObject(handle, 3, SIMCONNECT_OBJECT_ID_USER, 0, 0, sizeof value,
                                       &value);
}

HRESULT showText(HANDLE handle, const char* text) {
  return SimConnect_Text(handle, SIMCONNECT_TEXT_TYPE_PRINT_WHITE, 5.0f, 1,
                         static_cast<DWORD>(std::strlen(text) + 1), const_cast<char*>(text));
}

// A client with a data definition, made with no history kept.
class UnrecordedTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    keepHistory(false);
    avs.emplace("AVarSetter");
    SimConnect_AddToDataDefinition(avs->handle, 3, "FUEL TANK LEFT MAIN QUANTITY", "gallons",
                                   SIMCONNECT_DATATYPE_FLOAT64, 0, SIMCONNECT_UNUSED);
  }

  // Made after the fixture's reset, which would drop it.
  std::optional<TestClient> avs;
};

}  // namespace

TEST_F(UnrecordedTest, HistoryIsKeptOnlyBetweenAskingAndReset) {
  EXPECT_THROW(calls(), std::logic_error);
  EXPECT_THROW(hostActions(), std::logic_error);
  sendValue(avs->handle, 1);

  keepHistory();
  EXPECT_TRUE(calls().empty());
  sendValue(avs->handle, 2);
  SimConnect_MapClientEventToSimEvent(avs->handle, 4, "THROTTLE_SET");
  SimConnect_TransmitClientEvent(avs->handle, SIMCONNECT_OBJECT_ID_USER, 4, 9, 0, 0);
  auto kept = calls();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].function, "SimConnect_SetDataOnSimObject");
  // Sequence numbers count the calls nobody kept as well.
  EXPECT_EQ(kept[1].sequence, kept[0].sequence + 1);
  EXPECT_EQ(kept[0].sequence, 5u) << "open, dispatch, definition, unkept send, then this";
  ASSERT_EQ(hostActions().size(), 1u);
  EXPECT_EQ(hostActions()[0].eventName, "THROTTLE_SET");

  keepHistory(false);
  keepHistory();
  EXPECT_TRUE(calls().empty()) << "stopping drops what was kept";
  EXPECT_TRUE(hostActions().empty());
  reset();
  EXPECT_THROW(calls(), std::logic_error);
}

TEST_F(UnrecordedTest, CallsNobodyKeepsOrObservesAllocateNothing) {
  HANDLE handle = avs->handle;
  sendValue(handle, 0);  // anything made on first use is made now
  const auto sends = [&] {
    HRESULT failed = S_OK;
    const std::size_t before = qev_test::allocationsOnThisThread();
    for (int i = 0; i < 100; ++i)
      if (HRESULT result = sendValue(handle, i); result != S_OK) failed = result;
    const std::size_t made = qev_test::allocationsOnThisThread() - before;
    EXPECT_EQ(failed, S_OK);
    return made;
  };
  EXPECT_EQ(sends(), 0u);

  // An observer of other functions changes nothing for these calls.
  setCallObserver([](const CallRecord&) {},
                  [](std::string_view function) { return function == "SimConnect_Text"; });
  EXPECT_EQ(sends(), 0u);

  // Kept, they cost their records.
  keepHistory();
  EXPECT_GT(sends(), 0u);
  EXPECT_EQ(calls().size(), 100u);
}

TEST_F(UnrecordedTest, ObserverHearsTheFunctionsItWantsWithFullRecords) {
  std::vector<CallRecord> heard;
  setCallObserver([&](const CallRecord& call) { heard.push_back(call); },
                  [](std::string_view function) { return function == "SimConnect_Text"; });
  keepHistory();
  sendValue(avs->handle, 12.5);
  showText(avs->handle, "Parking brake set");
  sendValue(avs->handle, 13.5);

  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].function, "SimConnect_Text");
  EXPECT_EQ(heard[0].client, "AVarSetter");
  EXPECT_EQ(heard[0].args, (std::vector<std::string>{"257", "5", "1", "18", "set"}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(heard[0].bytes.data())), "Parking brake set");
  // The history keeps every call, the observed one the same as heard.
  const auto kept = calls();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[1].sequence, heard[0].sequence);
  EXPECT_EQ(kept[1].args, heard[0].args);
  EXPECT_EQ(kept[1].bytes, heard[0].bytes);

  // Without a filter the observer hears every call.
  heard.clear();
  setCallObserver([&](const CallRecord& call) { heard.push_back(call); });
  sendValue(avs->handle, 14.5);
  ASSERT_EQ(heard.size(), 1u);
  ASSERT_EQ(heard[0].bytes.size(), sizeof(double));
  double sent = 0;
  std::memcpy(&sent, heard[0].bytes.data(), sizeof sent);
  EXPECT_EQ(sent, 14.5);
}

// A closed client, with all it mapped, is kept only for those who read it:
// a kept history, or a trace's observer of every call, which names the
// client of a call on its closed handle. Otherwise the host forgets it, so
// a host that reloads its aircraft for hours keeps nothing of the clients
// closed meanwhile; their handles fail as unknown ones do.
TEST_F(UnrecordedTest, ClosedClientsAreKeptOnlyForAHistoryOrATrace) {
  const CallFilter someFunctions = [](std::string_view function) {
    return function == "SimConnect_Text";
  };
  const struct {
    const char* what;
    bool history;
    bool observer;
    CallFilter filter;
    bool kept;
  } cases[] = {
      {"nothing reads them", false, false, {}, false},
      {"an observer of some functions", false, true, someFunctions, false},
      {"a trace's observer of every call", false, true, {}, true},
      {"a kept history", true, false, {}, true},
  };
  std::vector<std::string> heard;  // the client of each call the observer hears
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    keepHistory(c.history);
    if (c.observer)
      setCallObserver([&](const CallRecord& call) { heard.push_back(call.client); }, c.filter);
    std::vector<HANDLE> closed;
    for (int i = 0; i < 3; ++i) {
      TestClient events("events");
      events.watch(7, "THROTTLE_SET");
      SimConnect_SubscribeToSystemEvent(events.handle, 4, "4sec");
      EXPECT_EQ(SimConnect_Close(events.handle), S_OK);
      closed.push_back(events.handle);
    }
    const TestClient lua("lua");
    const auto all = clients();
    ASSERT_EQ(all.size(), c.kept ? 4u : 1u);
    EXPECT_TRUE(all.back().open);
    if (c.kept) {
      EXPECT_EQ(all.front().mappedEvents.at(7), "THROTTLE_SET");
    }

    heard.clear();
    for (HANDLE handle : closed) {
      EXPECT_EQ(SimConnect_Close(handle), E_FAIL);
      EXPECT_EQ(SimConnect_MapClientEventToSimEvent(handle, 8, "THROTTLE_SET"), E_FAIL);
    }
    sendControlEvent("THROTTLE_SET", 1);
    pump();
    if (c.observer && !c.filter) {
      EXPECT_EQ(heard, std::vector<std::string>(6, "events"));
    }
  }
  reset();
}
