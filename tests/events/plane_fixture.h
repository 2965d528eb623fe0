// The set-up every family test starts from: the handler object of one
// aircraft with its events registered on an open "events" connection, as the
// events gauge leaves it; one control event, custom key or custom axis handed
// to it as the dispatch procedure would; and readers for what it sent the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "events/plane/events_plane.h"
#include "tests/events/events_fixture.h"

namespace events_test {

// One SimConnect_TransmitClientEvent call of the "events" client.
struct Transmitted {
  events::EventId id;
  std::int32_t data;
  bool operator==(const Transmitted&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Transmitted& sent) {
  return out << "{" << sent.id << ", " << sent.data << "}";
}

// Equal, or both NaN.
bool sameValue(double a, double b);

class PlaneFixture : public EventsFixture {
 protected:
  // Identifies the aircraft, makes its handler object and registers its
  // events, opening the connection on the first call. The calls of the
  // registration and the names it registered are kept; the record of calls
  // starts afresh after it.
  void fly(std::int32_t typeCode, std::int32_t mark = 0);
  // A new handler object for the same aircraft, as after a watchdog restart.
  void restart();

  bool control(events::EventId id, std::int32_t data = 0);
  bool key(events::EventId id);
  bool axis(events::EventId id, std::int32_t data);
  void update();

  // Sets or clears the inverted flag of a custom axis row.
  void invert(events::EventId axisId, bool inverted = true);
  void setParkingBrake(double indicator);

  // The calls of one SimConnect function of the "events" client, and its
  // transmitted events, since the record of calls started.
  static std::vector<simconnect_host::CallRecord> callsOf(const std::string& function);
  static std::vector<Transmitted> transmitted();
  // The host key events triggered, all of them or those since there were count.
  std::vector<std::uint32_t> keyEventIds() const { return keysSince(0); }
  std::vector<std::uint32_t> keysSince(std::size_t count) const;
  std::size_t keyCount() const { return panel.keyEvents().size(); }

  // Which handler operation takes an event.
  enum class Slot { kControl, kCustomKey, kCustomAxis };
  // Expects the family to leave the event to the base class: the same
  // result, named variables, key events and transmissions as a plain
  // EventsPlane from the same start.
  void expectLeftToBase(Slot slot, events::EventId id, std::int32_t data = 0);

  std::unique_ptr<events::EventsPlane> plane;
  HANDLE connection = nullptr;
  std::vector<simconnect_host::CallRecord> registration;
  std::vector<std::string> registeredNames;

 private:
  void registerEvents();

  struct Outcome {
    bool handled = false;
    std::vector<double> values;
    std::vector<std::uint32_t> keys;
    std::vector<Transmitted> sent;
  };
  std::vector<double> namedValues() const;
  Outcome outcomeOf(events::EventsPlane& handler, Slot slot, events::EventId id, std::int32_t data);
};

}  // namespace events_test
