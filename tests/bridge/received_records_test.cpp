#include "bridge/received_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ReceivedRecords, RecordTextStopsAtTheRecordsEnd) {
  // Exactly the record's size on the heap, so a read past it is caught.
  auto record = std::make_unique<char[]>(260);
  std::fill_n(record.get(), 260, 'x');
  EXPECT_EQ(recordText(record.get(), 260), std::string(260, 'x'));
  record[3] = '\0';
  EXPECT_EQ(recordText(record.get(), 260), "xxx");
  record[0] = '\0';
  EXPECT_EQ(recordText(record.get(), 260), "");
}

// A system-state record whose text fills its whole field, received with
// several sizes: the text is cut at the field's end and at the received end.
TEST(ReceivedRecords, FieldTextIsCutAtTheFieldAndAtTheReceivedSize) {
  SIMCONNECT_RECV_SYSTEM_STATE state{};
  std::memset(state.szString, 'p', sizeof state.szString);
  const std::size_t textAt = offsetIn(state, state.szString);
  const struct {
    std::size_t size;
    std::size_t length;
    bool reachesRequestId;
  } cases[] = {
      {sizeof state, sizeof state.szString, true},
      {textAt + 5, 5, true},
      {textAt, 0, true},
      {sizeof(SIMCONNECT_RECV) + sizeof state.dwRequestID, 0, true},
      {sizeof(SIMCONNECT_RECV) + sizeof state.dwRequestID - 1, 0, false},
  };
  for (const auto& c : cases) {
    const auto size = static_cast<DWORD>(c.size);
    EXPECT_EQ(receivedText(state, size, state.szString, sizeof state.szString),
              std::string(c.length, 'p'))
        << c.size;
    EXPECT_EQ(reaches(state, size, state.dwRequestID), c.reachesRequestId) << c.size;
  }
}

// The text that ends a variable-length record runs to its NUL or the end of
// what was received, past the one character the structure declares.
TEST(ReceivedRecords, TrailingTextRunsToItsNulOrTheReceivedEnd) {
  constexpr char kMetar[] = "KSEA 121853Z";
  const SIMCONNECT_RECV_WEATHER_OBSERVATION probe{};
  const std::size_t textAt = offsetIn(probe, probe.szMetar);
  std::vector<char> bytes(textAt + sizeof kMetar);
  std::memcpy(bytes.data() + textAt, kMetar, sizeof kMetar);
  const auto& record = *reinterpret_cast<const SIMCONNECT_RECV_WEATHER_OBSERVATION*>(bytes.data());
  const auto received = [&](std::size_t size) {
    return trailingText(record, static_cast<DWORD>(size), record.szMetar);
  };
  EXPECT_EQ(received(bytes.size()), kMetar);
  EXPECT_EQ(received(textAt + 4), "KSEA");
  EXPECT_EQ(received(textAt), "");
  EXPECT_EQ(received(textAt - 2), "");
}

}  // namespace
