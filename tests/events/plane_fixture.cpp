/*
 * Implements the plane fixture. fly identifies the aircraft, makes its handler object, opens the
 * connection only once and registers the events. control, key and axis each hand one event to the
 * matching handler operation. The readers filter the simulated host's call record down to the
 * "events" client. expectLeftToBase runs one event on the family's handler, puts the named panel
 * values back, and runs it again on a plain EventsPlane to compare the two outcomes.
 */
#include "tests/events/plane_fixture.h"

#include <cmath>

#include "events/input/custom_tables.h"

namespace events_test {

// NaN never equals itself, so two NaNs are matched explicitly.
bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void PlaneFixture::fly(std::int32_t typeCode, std::int32_t mark) {
  identify(typeCode, mark);
  plane = makePlane();
  // The connection is kept across later calls to fly and across restarts.
  if (!connection) connection = openConnection();
  registerEvents();
}

void PlaneFixture::restart() {
  // The old object is destroyed before the new one is made, so the two never exist together.
  plane.reset();
  plane = makePlane();
  registerEvents();
}

void PlaneFixture::registerEvents() {
  simconnect_host::clearCalls();
  // Registration numbers new names after the names already there. So the ids from namesBefore + 1
  // through namedCount belong to this registration, in order.
  const std::size_t namesBefore = panel.namedCount();
  EXPECT_TRUE(plane->registerEvents(connection));
  registration = simconnect_host::calls();
  registeredNames.clear();
  for (std::size_t id = namesBefore + 1; id <= panel.namedCount(); ++id)
    registeredNames.push_back(panel.nameOf(static_cast<std::uint32_t>(id)));
  // The record is cleared again, so the tests' call record starts after registration.
  simconnect_host::clearCalls();
}

bool PlaneFixture::control(events::EventId id, std::int32_t data) {
  return plane->onControlEvent(event(id, data), connection);
}

bool PlaneFixture::key(events::EventId id) {
  // Custom keys carry no data, so only the id is passed to event.
  return plane->onCustomKeyEvent(event(id), connection);
}

bool PlaneFixture::axis(events::EventId id, std::int32_t data) {
  return plane->onCustomAxisEvent(event(id, data), connection);
}

void PlaneFixture::update() { plane->update(connection); }

void PlaneFixture::invert(events::EventId axisId, bool inverted) {
  // findAxisEntryById gives the row itself, so the flag is set in the handler's own table.
  events::findAxisEntryById(plane->axisTable(), static_cast<std::int32_t>(axisId)).inverted =
      inverted;
}

void PlaneFixture::setParkingBrake(double indicator) {
  panel.setSimVar("BRAKE PARKING INDICATOR", "bool", 0, indicator);
}

std::vector<simconnect_host::CallRecord> PlaneFixture::callsOf(const std::string& function) {
  std::vector<simconnect_host::CallRecord> found;
  for (auto& call : simconnect_host::calls()) {
    if (call.function == function && call.client == "events") found.push_back(call);
  }
  return found;
}

std::vector<Transmitted> PlaneFixture::transmitted() {
  std::vector<Transmitted> sent;
  for (const auto& call : callsOf("SimConnect_TransmitClientEvent")) {
    // Argument 1 is the event id and argument 2 is its data. std::stoul wraps a leading minus, and
    // the cast back to int32 recovers negative data such as -13106.
    sent.push_back({static_cast<events::EventId>(std::stoul(call.args.at(1))),
                    static_cast<std::int32_t>(std::stoul(call.args.at(2)))});
  }
  return sent;
}

std::vector<std::uint32_t> PlaneFixture::keysSince(std::size_t count) const {
  std::vector<std::uint32_t> numbers;
  const auto& all = panel.keyEvents();
  // count is an index into the full key-event list, as keyCount() gives it.
  for (std::size_t i = count; i < all.size(); ++i) numbers.push_back(all[i].eventId);
  return numbers;
}

void PlaneFixture::expectLeftToBase(Slot slot, events::EventId id, std::int32_t data) {
  const std::vector<double> start = namedValues();
  const Outcome family = outcomeOf(*plane, slot, id, data);
  // Only the named panel values, ids 1 upward, are put back before the base runs. Other host state
  // stays as the family left it.
  for (std::size_t i = 0; i < start.size(); ++i)
    panel.setValue(static_cast<std::uint32_t>(i + 1), start[i]);
  // The base handler is built from the same context as the family's handler.
  events::EventsPlane base(context());
  const Outcome plain = outcomeOf(base, slot, id, data);
  EXPECT_EQ(family.handled, plain.handled) << "id " << id;
  EXPECT_EQ(family.keys, plain.keys) << "id " << id;
  EXPECT_EQ(family.sent, plain.sent) << "id " << id;
  ASSERT_EQ(family.values.size(), plain.values.size());
  for (std::size_t i = 0; i < family.values.size(); ++i) {
    // Values are compared through sameValue, so NaN matches NaN. A mismatch names the variable.
    EXPECT_TRUE(sameValue(family.values[i], plain.values[i]))
        << "id " << id << ": " << panel.nameOf(static_cast<std::uint32_t>(i + 1)) << " "
        << family.values[i] << ", the base gives " << plain.values[i];
  }
}

std::vector<double> PlaneFixture::namedValues() const {
  std::vector<double> values;
  for (std::uint32_t id = 1; id <= panel.namedCount(); ++id) values.push_back(panel.value(id));
  return values;
}

PlaneFixture::Outcome PlaneFixture::outcomeOf(events::EventsPlane& handler, Slot slot,
                                              events::EventId id, std::int32_t data) {
  // The calls are cleared first, so sent holds only this event's transmissions. Key events are
  // taken from keysBefore onward for the same reason.
  simconnect_host::clearCalls();
  const std::size_t keysBefore = keyCount();
  const auto received = event(id, data);
  Outcome outcome;
  switch (slot) {
    case Slot::kControl: outcome.handled = handler.onControlEvent(received, connection); break;
    case Slot::kCustomKey: outcome.handled = handler.onCustomKeyEvent(received, connection); break;
    case Slot::kCustomAxis:
      outcome.handled = handler.onCustomAxisEvent(received, connection);
      break;
  }
  outcome.values = namedValues();
  outcome.keys = keysSince(keysBefore);
  outcome.sent = transmitted();
  return outcome;
}

}  // namespace events_test
