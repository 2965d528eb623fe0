// A SimConnect client for the stand-in's tests: it opens a connection,
// keeps a copy of every record delivered to it, and logs the order of
// deliveries across clients.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/simconnect/SimConnect.h"
#include "platform/simconnect/simconnect_host.h"

struct ReceivedRecord {
  std::vector<std::uint8_t> bytes;
  DWORD size = 0;  // cbData as the dispatch procedure got it

  DWORD id() const { return as<SIMCONNECT_RECV>().dwID; }
  template <typename Record>
  Record as() const {
    Record record{};
    std::memcpy(&record, bytes.data(), std::min(sizeof record, bytes.size()));
    return record;
  }
};

inline std::vector<std::string>& deliveryLog() {
  static std::vector<std::string> log;
  return log;
}

class TestClient {
 public:
  explicit TestClient(std::string name) : name_(std::move(name)) {
    EXPECT_EQ(SimConnect_Open(&handle, name_.c_str(), nullptr, 0, nullptr, 0), S_OK);
    SimConnect_CallDispatch(handle, &TestClient::collect, this);
  }

  // Maps a client event to the host event and puts it in a notification group.
  void watch(DWORD eventId, const char* hostEvent, DWORD group = 0, bool maskable = false,
             DWORD priority = SIMCONNECT_GROUP_PRIORITY_DEFAULT) {
    SimConnect_MapClientEventToSimEvent(handle, eventId, hostEvent);
    SimConnect_AddClientEventToNotificationGroup(handle, group, eventId, maskable);
    SimConnect_SetNotificationGroupPriority(handle, group, priority);
  }

  std::vector<ReceivedRecord> of(DWORD recordId) const {
    std::vector<ReceivedRecord> found;
    for (const auto& record : records) {
      if (record.id() == recordId) found.push_back(record);
    }
    return found;
  }

  // Events of every kind (plain, with file name, frame), in arrival order.
  std::vector<SIMCONNECT_RECV_EVENT> events() const {
    std::vector<SIMCONNECT_RECV_EVENT> found;
    for (const auto& record : records) {
      DWORD id = record.id();
      if (id == SIMCONNECT_RECV_ID_EVENT || id == SIMCONNECT_RECV_ID_EVENT_FILENAME ||
          id == SIMCONNECT_RECV_ID_EVENT_FRAME) {
        found.push_back(record.as<SIMCONNECT_RECV_EVENT>());
      }
    }
    return found;
  }

  int count(DWORD eventId) const {
    int n = 0;
    for (const auto& event : events()) n += event.uEventID == eventId;
    return n;
  }

  HANDLE handle = nullptr;
  std::vector<ReceivedRecord> records;
  // Run after a record is kept, inside the dispatch procedure.
  std::function<void(const ReceivedRecord&)> onRecord;

 private:
  static void SIMCONNECT_CALLBACK collect(SIMCONNECT_RECV* data, DWORD size, void* context) {
    auto* self = static_cast<TestClient*>(context);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    self->records.push_back({{bytes, bytes + size}, size});
    if (self->records.back().id() == SIMCONNECT_RECV_ID_EVENT) {
      deliveryLog().push_back(
          self->name_ + ":" +
          std::to_string(self->records.back().as<SIMCONNECT_RECV_EVENT>().uEventID));
    }
    if (self->onRecord) self->onRecord(self->records.back());
  }

  std::string name_;
};

class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simconnect_host::reset();
    simconnect_host::keepHistory();
    deliveryLog().clear();
  }
  void TearDown() override { simconnect_host::reset(); }
};
