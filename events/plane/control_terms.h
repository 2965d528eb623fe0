// The small conversions and host actions that every control handler speaks
// in: event data to percent, switch and cycle steps on named variables, and
// the two ways of asking the host to act.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "bridge/panels.h"
#include "bridge/truncate.h"
#include "events/input/custom_tables.h"
#include "events/input/event_ids.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// A light or pitot-heat event carrying this data is passed on to the host
// with data 0 instead of being handled.
inline constexpr std::int32_t kPassToHostData = 42;

// Axis data -16383 to 16383 as 0 to 99.994.
constexpr double axisPercent(std::int32_t data) { return (data + 16383.0) / 327.68; }
// Axis data as -100 to 100 percent of deflection.
constexpr double stickPercent(std::int32_t data) { return data / 163.83; }
// A custom axis's data (-32768 to 32767) as 0 to 100, or 100 to 0 inverted.
constexpr double customPercent(std::int32_t data, bool inverted) {
  const double percent = (data + 32768.0) / 655.36;
  return inverted ? 100.0 - percent : percent;
}
// The same, with the inverted flag of the event's axis row.
double customPercent(const SIMCONNECT_RECV_EVENT& event, AxisTable& axes);

// The 32-bit datum of an event whose value the module computed as a double:
// truncated toward zero, and beyond the 32-bit range the bound on its side.
// NaN has none, and such an event is not sent.
constexpr std::optional<std::int32_t> eventDatum(double value) {
  constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  if (value != value) return std::nullopt;
  if (value >= kHighest) return kHighest;
  if (value <= kLowest) return kLowest;
  return static_cast<std::int32_t>(value);
}

// 1 when the value truncates to 0, else 0 (0.7 gives 1, NaN gives 0).
constexpr double toggled(double value) { return truncateToInt32(value) == 0 ? 1.0 : 0.0; }
// 1 when the value is exactly 0, else 0 (0.7 gives 0).
constexpr double switched(double value) { return value == 0 ? 1.0 : 0.0; }
// The next of 0, 1, ..., n - 1 after the value truncated; every value,
// negative ones included, gives one of them, and NaN starts again at 0.
constexpr double cycled(double value, std::int32_t n) {
  if (value != value) return 0;
  std::int64_t next = (static_cast<std::int64_t>(truncateToInt32(value)) + 1) % n;
  if (next < 0) next += n;
  return static_cast<double>(next);
}

// Asks the host to carry out the event mapped to this id on the connection,
// for the user aircraft, in notification group 0.
inline void transmitToHost(HANDLE connection, EventId id, std::int32_t data = 0) {
  SimConnect_TransmitClientEvent(connection, SIMCONNECT_OBJECT_ID_USER, id,
                                 static_cast<DWORD>(data), kEventsGroup, 0);
}

// transmitToHost with the datum of a computed value (eventDatum); NaN sends
// nothing.
inline void transmitValueToHost(HANDLE connection, EventId id, double value) {
  if (const auto datum = eventDatum(value)) transmitToHost(connection, id, *datum);
}

// The host's key event with this number, through the panel table.
inline void keyEvent(std::uint32_t eventNumber, std::uint32_t value = 0) {
  hostPanels().trigger_key_event(eventNumber, value);
}

// A key event with the datum of a computed value (eventDatum), negative ones
// in two's complement; NaN sends nothing.
inline void keyEventWithValue(std::uint32_t eventNumber, double value) {
  if (const auto datum = eventDatum(value))
    keyEvent(eventNumber, static_cast<std::uint32_t>(*datum));
}

}  // namespace events
