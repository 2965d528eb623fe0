#include "tests/docs/binding_probe.h"

#include "events/input/custom_tables.h"
#include "events/shortcut_events.h"

namespace docs_test {

namespace {

// Three quarters of an axis's travel.
constexpr std::int32_t kAxisData = 16384;

}  // namespace

bool BindingProbe::send(events::EventsPlane& plane, events::EventId id) {
  if (events::kCustomAxisEvents.contains(id))
    return plane.onCustomAxisEvent(event(id, kAxisData), connection_);
  if (events::kCustomKeyEvents.contains(id))
    return events::handleShortcutEvent(event(id), plane, connection_, variables);
  return false;
}

BindingProbe::Outcome BindingProbe::run(Start start, events::EventId prelude, events::EventId id) {
  state = events::ControlState{};
  auto plane = makePlane();
  plane->registerEvents(connection_);
  for (std::uint32_t i = 1; i <= panel.namedCount(); ++i) {
    double value = start == Start::kOnes ? 1.0 : 0.0;
    if (start == Start::kRegistered && i <= registered_.size()) value = registered_[i - 1];
    panel.setValue(i, value);
  }
  if (prelude != 0) send(*plane, prelude);
  simconnect_host::clearCalls();
  const std::size_t keysBefore = panel.keyEvents().size();

  Outcome outcome;
  if (id != 0) outcome.handled = send(*plane, id);
  plane->update(connection_);

  for (std::uint32_t i = 1; i <= panel.namedCount(); ++i) outcome.values.push_back(panel.value(i));
  for (std::size_t i = keysBefore; i < panel.keyEvents().size(); ++i)
    outcome.keys.push_back(panel.keyEvents()[i].eventId);
  for (const auto& call : simconnect_host::calls()) {
    std::string text = call.function;
    for (const auto& arg : call.args) text += " " + arg;
    text.append(call.bytes.begin(), call.bytes.end());
    outcome.calls.push_back(text);
  }
  return outcome;
}

BindingProbe::Probed BindingProbe::tryEvent(events::EventId prelude, events::EventId id) {
  Probed probed;
  for (Start start : {Start::kRegistered, Start::kZeros, Start::kOnes}) {
    const Outcome with = run(start, prelude, id);
    probed.handled = probed.handled || with.handled;
    const auto key = std::pair(start, prelude);
    auto quiet = quiet_.find(key);
    if (quiet == quiet_.end()) quiet = quiet_.emplace(key, run(start, prelude, 0)).first;
    probed.acts = probed.acts || !with.sameEffect(quiet->second);
  }
  return probed;
}

FamilyBindings BindingProbe::probe(std::int32_t typeCode) {
  identify(typeCode);
  if (!connection_) connection_ = openConnection();
  registered_.clear();
  quiet_.clear();
  {
    auto plane = makePlane();
    plane->registerEvents(connection_);
    for (std::uint32_t i = 1; i <= panel.namedCount(); ++i) registered_.push_back(panel.value(i));
  }

  FamilyBindings found;
  const auto note = [&](const Probed& probed, std::set<std::string_view>& acted,
                        std::string_view name, const char* what) {
    if (probed.acts)
      acted.insert(name);
    else if (probed.handled)
      found.takenWithoutEffect.insert(std::string(name) + " " + what);
  };
  for (const events::AxisRow& row : events::kAxisRows)
    note(tryEvent(0, row.eventId), found.axes, row.name, "axis");
  for (const events::ShortcutRow& row : events::kShortcutRows) {
    note(tryEvent(0, row.downEventId), found.presses, row.name, "press");
    if (row.upEventId != events::kNoSecondEvent)
      note(tryEvent(row.downEventId, row.upEventId), found.releases, row.name, "release");
  }
  return found;
}

}  // namespace docs_test
