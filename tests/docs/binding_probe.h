// Which custom axes and keys a family's handler acts on, found by trying
// each: the handler the factory makes for the type code gets the event as
// the events gauge hands it on (a key through the shortcut path, which also
// switches the shortcuts off and on; a key's release after its press), then
// one update. The event counts when that changes a named variable, a host
// key event or a SimConnect call against the same run without it, from any
// of three starts: the named variables as registered, all 0, all 1. The
// handler's own answer does not decide, as some keys are taken and do
// nothing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "events/input/event_ids.h"
#include "tests/events/events_fixture.h"

namespace docs_test {

struct FamilyBindings {
  std::set<std::string_view> axes;      // custom axis names
  std::set<std::string_view> presses;   // custom key names, by the press
  std::set<std::string_view> releases;  // custom key names, by the release
  // What the handler reports handled without an effect from any start, as
  // "NAME press", "NAME release" or "NAME axis".
  std::set<std::string> takenWithoutEffect;
};

class BindingProbe : public events_test::EventsFixture {
 protected:
  FamilyBindings probe(std::int32_t typeCode);

 private:
  struct Outcome {
    bool handled = false;
    std::vector<double> values;
    std::vector<std::uint32_t> keys;
    std::vector<std::string> calls;
    // Values compare as equal when both are NaN too.
    bool sameEffect(const Outcome& other) const {
      const auto same = [](double a, double b) {
        return a == b || (std::isnan(a) && std::isnan(b));
      };
      return std::equal(values.begin(), values.end(), other.values.begin(), other.values.end(),
                        same) &&
             keys == other.keys && calls == other.calls;
    }
  };
  enum class Start { kRegistered, kZeros, kOnes };

  // Whether `id`, after `prelude` (0 for none), has an effect from some
  // start, and whether the handler reported it handled.
  struct Probed {
    bool acts = false;
    bool handled = false;
  };
  Probed tryEvent(events::EventId prelude, events::EventId id);
  // One fresh handler from the start, given the prelude's event and then
  // `id`'s (none for 0), then updated; the effects count from after the
  // prelude.
  Outcome run(Start start, events::EventId prelude, events::EventId id);
  bool send(events::EventsPlane& plane, events::EventId id);

  HANDLE connection_ = nullptr;
  std::vector<double> registered_;
  // The runs without the event, by start and prelude.
  std::map<std::pair<Start, events::EventId>, Outcome> quiet_;
};

}  // namespace docs_test
