// Which custom axes and keys a family's handler acts on, and what each does,
// found by trying each: the handler the factory makes for the type code gets
// the event as the events gauge hands it on (a key through the shortcut
// path, which also switches the shortcuts off and on; a key's release after
// its press), then one update. The event counts when that changes a named
// variable, a host key event or a SimConnect call against the same run
// without it, from any of four starts: the named variables as registered,
// all 0, all 1, all 50. The handler's own answer does not decide, as some
// keys are taken and do nothing. The fourth start tells a variable the event
// sets to one value from a toggle or a step that leaves the same value from
// 0 and 1 (a step down that stops at 0).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "events/input/event_ids.h"
#include "platform/simconnect/simconnect_host.h"
#include "tests/events/events_fixture.h"

namespace docs_test {

// What an event changes, gathered over the starts.
struct Effect {
  // The named variables it changes, each with the value it leaves from every
  // start, or none where that value depends on the start.
  std::map<std::string, std::optional<double>> variables;
  // Host events, as the stand-in host's trace names them: those it sends,
  // and those the run without it sends and it ends (a held key's release).
  std::set<std::string> sent;
  std::set<std::string> ended;
  std::set<std::string> simVars;  // simulation variables it writes
  std::set<std::string> texts;    // texts it shows
  bool inputGroups = false;       // switches the key bindings' input groups
  std::set<std::string> otherCalls;

  bool operator==(const Effect&) const = default;
};

// Events by "NAME axis", "NAME press" or "NAME release".
struct FamilyBindings {
  // What each event the handler acts on does.
  std::map<std::string, Effect> effects;
  // What the handler reports handled without an effect from any start.
  std::set<std::string> takenWithoutEffect;
};

class BindingProbe : public events_test::EventsFixture {
 protected:
  FamilyBindings probe(std::int32_t typeCode);

 private:
  struct Outcome {
    bool handled = false;
    std::vector<double> values;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;  // event, value
    std::vector<simconnect_host::CallRecord> calls;
    // Values compare as equal when both are NaN too.
    static bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
    // A call's function, arguments and data, as one text.
    static std::string textOf(const simconnect_host::CallRecord& call);
    std::vector<std::string> callTexts() const;
    bool sameEffect(const Outcome& other) const {
      return std::equal(values.begin(), values.end(), other.values.begin(), other.values.end(),
                        same) &&
             keys == other.keys && callTexts() == other.callTexts();
    }
  };
  enum class Start { kRegistered, kZeros, kOnes, kFifties };

  // Whether `id`, after `prelude` (0 for none), has an effect from some
  // start, and whether the handler reported it handled.
  struct Probed {
    bool acts = false;
    bool handled = false;
    Effect effect;
  };
  Probed tryEvent(events::EventId prelude, events::EventId id);
  // One fresh handler from the start, given the prelude's event and then
  // `id`'s (none for 0), then updated; the effects count from after the
  // prelude.
  Outcome run(Start start, events::EventId prelude, events::EventId id);
  bool send(events::EventsPlane& plane, events::EventId id);
  // What the runs with the event did and those without it, from the same
  // starts, did not.
  Effect describe(const std::vector<std::pair<Outcome, const Outcome*>>& runs) const;
  // A client event the connection transmits, by the host event mapped to
  // its id (as the trace's host_action line names it).
  std::string transmittedEventName(const std::string& id) const;

  HANDLE connection_ = nullptr;
  std::vector<double> registered_;
  std::map<SIMCONNECT_CLIENT_EVENT_ID, std::string> mappedEvents_;
  std::map<SIMCONNECT_DATA_DEFINITION_ID, std::set<std::string>> definitions_;
  // The runs without the event, by start and prelude.
  std::map<std::pair<Start, events::EventId>, Outcome> quiet_;
};

}  // namespace docs_test
