/*
 * Probes a family's handler by sending each custom axis and key event to a fresh handler and
 * comparing the result with a run of the same handler without the event. probe registers one
 * handler first and records three things: the named variables' values at registration, the client
 * events mapped on the connection, and the data-definition entries this handler adds. tryEvent
 * then runs each event from four starting value sets. It caches the event-free run for each start
 * and prelude in quiet_. describe turns the differences between the two kinds of run into an
 * Effect. run rebuilds the plane and resets the control state each time, and it clears the call
 * log after the prelude, so only the event's own calls and key events are compared.
 */
#include "tests/docs/binding_probe.h"

#include <iterator>

#include "events/input/custom_tables.h"
#include "events/shortcut_events.h"
#include "simhost/host_events.h"

namespace docs_test {

namespace {

// Three quarters of an axis's travel.
constexpr std::int32_t kAxisData = 16384;

// A host event as the stand-in host's trace names it: a key event by the
// host's name for its number where the trace knows one.
std::string keyEventName(std::uint32_t number) {
  // When the host knows no event of this number, the number itself goes into the text, so an
  // unknown key event still appears as a distinct entry.
  if (const simhost::HostEvent* event = simhost::hostEventNumbered(number))
    return std::string(event->name);
  return "key event " + std::to_string(number);
}

// Calls that rearrange the key bindings' input groups; describe folds any of them into the single
// inputGroups flag instead of listing each one.
bool isInputGroupCall(const std::string& function) {
  static const std::set<std::string> functions{
      "SimConnect_ClearInputGroup",          "SimConnect_SetInputGroupState",
      "SimConnect_SetInputGroupPriority",    "SimConnect_MapInputEventToClientEvent",
      "SimConnect_MapClientEventToSimEvent", "SimConnect_AddClientEventToNotificationGroup"};
  return functions.contains(function);
}

// The items of `of` that `less` lacks, counting repeats.
template <typename T>
std::vector<T> without(std::vector<T> of, std::vector<T> less) {
  // Both copies are sorted because set_difference needs sorted ranges, and it works as a multiset
  // difference: with of {a, a, b} and less {a}, rest is {a, b}.
  std::sort(of.begin(), of.end());
  std::sort(less.begin(), less.end());
  std::vector<T> rest;
  std::set_difference(of.begin(), of.end(), less.begin(), less.end(), std::back_inserter(rest));
  return rest;
}

}  // namespace

// The tables decide the path: a custom axis goes to the axis handler with kAxisData as its value,
// and a custom key goes through the shortcut path. An id in neither table returns false and the
// plane is not touched.
bool BindingProbe::send(events::EventsPlane& plane, events::EventId id) {
  if (events::kCustomAxisEvents.contains(id))
    return plane.onCustomAxisEvent(event(id, kAxisData), connection_);
  if (events::kCustomKeyEvents.contains(id))
    return events::handleShortcutEvent(event(id), plane, connection_, variables);
  return false;
}

BindingProbe::Outcome BindingProbe::run(Start start, events::EventId prelude, events::EventId id) {
  // Resetting the state first keeps anything a previous run left in the control state out of this
  // one.
  state = events::ControlState{};
  auto plane = makePlane();
  plane->registerEvents(connection_);
  for (std::uint32_t i = 1; i <= panel.namedCount(); ++i) {
    double value = start == Start::kOnes ? 1.0 : start == Start::kFifties ? 50.0 : 0.0;
    // kRegistered uses the values probe recorded at registration; a variable past the recorded
    // ones keeps 0.0, as under kZeros.
    if (start == Start::kRegistered && i <= registered_.size()) value = registered_[i - 1];
    panel.setValue(i, value);
  }
  // The prelude (a key's press before its release) runs before the call log is cleared and before
  // the key count is taken, so its calls and key events stay out of the outcome.
  if (prelude != 0) send(*plane, prelude);
  simconnect_host::clearCalls();
  const std::size_t keysBefore = panel.keyEvents().size();

  Outcome outcome;
  if (id != 0) outcome.handled = send(*plane, id);
  // The update runs even when id is 0, so the quiet run and the event run differ only in the
  // event.
  plane->update(connection_);

  for (std::uint32_t i = 1; i <= panel.namedCount(); ++i) outcome.values.push_back(panel.value(i));
  // The panel's key list still holds the prelude's events, so collecting starts at keysBefore.
  for (std::size_t i = keysBefore; i < panel.keyEvents().size(); ++i)
    outcome.keys.emplace_back(panel.keyEvents()[i].eventId, panel.keyEvents()[i].value);
  outcome.calls = simconnect_host::calls();
  return outcome;
}

std::string BindingProbe::Outcome::textOf(const simconnect_host::CallRecord& call) {
  std::string text = call.function;
  for (const auto& arg : call.args) text += " " + arg;
  // The raw bytes follow without a separator; two calls give the same text only when function,
  // arguments and data all match.
  text.append(call.bytes.begin(), call.bytes.end());
  return text;
}

std::vector<std::string> BindingProbe::Outcome::callTexts() const {
  std::vector<std::string> texts;
  for (const auto& call : calls) texts.push_back(textOf(call));
  return texts;
}

std::string BindingProbe::transmittedEventName(const std::string& id) const {
  // std::stoul throws on text that is not a number. An id with no mapping, or with an empty mapped
  // name, falls back to "client event" plus the id.
  const auto mapped = mappedEvents_.find(std::stoul(id));
  if (mapped != mappedEvents_.end() && !mapped->second.empty()) return mapped->second;
  return "client event " + id;
}

Effect BindingProbe::describe(const std::vector<std::pair<Outcome, const Outcome*>>& runs) const {
  Effect effect;
  std::set<std::size_t> changed;
  // An index counts as changed when, from any start, the event run differs from its quiet run
  // there, or the quiet run has no value at that index.
  for (const auto& [with, quiet] : runs)
    for (std::size_t i = 0; i < with.values.size(); ++i)
      if (i >= quiet->values.size() || !Outcome::same(with.values[i], quiet->values[i]))
        changed.insert(i);
  for (std::size_t i : changed) {
    // A value is kept only if every start leaves the same one. For example, a toggle that leaves 1
    // from 0 and 0 from 1 gets none, while a set to 5 keeps 5.
    std::optional<double> value = runs.front().first.values[i];
    for (const auto& [with, quiet] : runs)
      if (i >= with.values.size() || !Outcome::same(with.values[i], *value)) value.reset();
    // Indices are 0-based and the panel's names are 1-based, hence i + 1.
    effect.variables[panel.nameOf(static_cast<std::uint32_t>(i + 1))] = value;
  }

  const auto keyNumbers = [](const Outcome& outcome) {
    std::vector<std::uint32_t> numbers;
    for (const auto& [number, value] : outcome.keys) numbers.push_back(number);
    return numbers;
  };
  const auto transmitted = [this](const Outcome& outcome) {
    std::vector<std::string> names;
    for (const auto& call : outcome.calls)
      if (call.function == "SimConnect_TransmitClientEvent" && call.args.size() > 1)
        names.push_back(transmittedEventName(call.args[1]));
    return names;
  };
  // Key numbers and transmitted events are diffed both ways. What the event adds goes to sent;
  // what the quiet run had and the event run lacks goes to ended.
  for (const auto& [with, quiet] : runs) {
    for (std::uint32_t number : without(keyNumbers(with), keyNumbers(*quiet)))
      effect.sent.insert(keyEventName(number));
    for (std::uint32_t number : without(keyNumbers(*quiet), keyNumbers(with)))
      effect.ended.insert(keyEventName(number));
    for (const std::string& name : without(transmitted(with), transmitted(*quiet)))
      effect.sent.insert(name);
    for (const std::string& name : without(transmitted(*quiet), transmitted(with)))
      effect.ended.insert(name);

    // The other calls it made, each by what it does.
    const std::vector<std::string> newCalls = without(with.callTexts(), quiet->callTexts());
    // The calls are walked in order, and only those whose text is in newCalls are kept; without
    // returns newCalls sorted, so binary_search applies.
    for (const auto& call : with.calls) {
      // Transmitted events were already counted by name above.
      if (call.function == "SimConnect_TransmitClientEvent" ||
          !std::binary_search(newCalls.begin(), newCalls.end(), Outcome::textOf(call)))
        continue;
      if (call.function == "SimConnect_SetDataOnSimObject" && !call.args.empty()) {
        // A data write names the variables of its definition, as probe gathered them; an id with
        // nothing recorded adds none.
        const auto definition = definitions_.find(std::stoul(call.args[0]));
        if (definition != definitions_.end())
          effect.simVars.insert(definition->second.begin(), definition->second.end());
      } else if (call.function == "SimConnect_Text") {
        // The text stops at the first zero byte, or at the end when there is none.
        const auto end = std::find(call.bytes.begin(), call.bytes.end(), 0);
        effect.texts.emplace(call.bytes.begin(), end);
      } else if (isInputGroupCall(call.function)) {
        effect.inputGroups = true;
      } else {
        effect.otherCalls.insert(call.function);
      }
    }
  }
  return effect;
}

BindingProbe::Probed BindingProbe::tryEvent(events::EventId prelude, events::EventId id) {
  Probed probed;
  std::vector<std::pair<Outcome, const Outcome*>> runs;
  for (Start start : {Start::kRegistered, Start::kZeros, Start::kOnes, Start::kFifties}) {
    Outcome with = run(start, prelude, id);
    // handled and acts are ORed across starts, so one start that handles or shows an effect is
    // enough.
    probed.handled = probed.handled || with.handled;
    const auto key = std::pair(start, prelude);
    auto quiet = quiet_.find(key);
    // Each quiet run is made once per start and prelude and reused by every event sharing that
    // prelude. std::map nodes do not move, so the pointers kept in runs stay valid.
    if (quiet == quiet_.end()) quiet = quiet_.emplace(key, run(start, prelude, 0)).first;
    probed.acts = probed.acts || !with.sameEffect(quiet->second);
    runs.emplace_back(std::move(with), &quiet->second);
  }
  // describe runs only when some start showed an effect; otherwise effect stays empty.
  if (probed.acts) probed.effect = describe(runs);
  return probed;
}

FamilyBindings BindingProbe::probe(std::int32_t typeCode) {
  // identify sets the family before any handler is made. The connection opens once and is kept
  // across probes, while the registered values and the quiet runs belong to one family.
  identify(typeCode);
  if (!connection_) connection_ = openConnection();
  registered_.clear();
  quiet_.clear();
  // The names behind the connection's ids, as this family's handler maps
  // them: its data definitions are what it adds to those of the handlers
  // before it on the same connection.
  std::map<SIMCONNECT_DATA_DEFINITION_ID, std::size_t> defined;
  const auto before = simconnect_host::client("events");
  // Each definition's size before this handler registers is counted, so only the entries it
  // appends are credited to it.
  for (const auto& [id, data] : before->dataDefinitions) defined[id] = data.size();
  {
    // This plane exists only to register and read the registered values; it is dropped at the end
    // of the block.
    auto plane = makePlane();
    plane->registerEvents(connection_);
    for (std::uint32_t i = 1; i <= panel.namedCount(); ++i) registered_.push_back(panel.value(i));
  }
  const auto client = simconnect_host::client("events");
  mappedEvents_ = client->mappedEvents;
  definitions_.clear();
  for (const auto& [id, data] : client->dataDefinitions)
    for (std::size_t i = defined[id]; i < data.size(); ++i) definitions_[id].insert(data[i].name);

  FamilyBindings found;
  // An event with an effect goes to effects, and one handled without an effect goes to
  // takenWithoutEffect. One that is neither is not listed.
  const auto note = [&](const Probed& probed, std::string_view name, const char* what) {
    const std::string event = std::string(name) + " " + what;
    if (probed.acts)
      found.effects[event] = probed.effect;
    else if (probed.handled)
      found.takenWithoutEffect.insert(event);
  };
  for (const events::AxisRow& row : events::kAxisRows)
    note(tryEvent(0, row.eventId), row.name, "axis");
  for (const events::ShortcutRow& row : events::kShortcutRows) {
    note(tryEvent(0, row.downEventId), row.name, "press");
    // A release is tried with its press as the prelude, and only for rows that have a second
    // event.
    if (row.upEventId != events::kNoSecondEvent)
      note(tryEvent(row.downEventId, row.upEventId), row.name, "release");
  }
  return found;
}

}  // namespace docs_test
