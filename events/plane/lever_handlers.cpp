// Throttle and propeller lever handlers of the base class. The host's lever
// events become lever positions, 0 to 100 percent, in the lever variables;
// the script and panel drive the engines from those.
#include <array>
#include <cstdint>

#include "events/input/event_ids.h"
#include "events/plane/control_terms.h"
#include "events/plane/events_plane.h"

namespace events {

namespace {

using Levers = std::array<NamedVariable*, 4>;

// Set data 0 to 16383 as 0 to 100.
constexpr double setPercent(std::int32_t data) { return data / 163.83; }

// A step's bounds written so that a lever holding NaN ends at the bound.
double stepped(double lever, double step) {
  const double moved = lever + step;
  if (step > 0) return moved < 100.0 ? moved : 100.0;
  return moved > 0.0 ? moved : 0.0;
}

// Within a block of five ids the first moves all four levers, the next four
// one engine each.
struct Block {
  EventId first;
  enum Kind { Assign, Step } kind;
  double amount;
};

// The levers an id of the block moves.
template <typename Move>
void moveLevers(const Levers& levers, EventId offsetInBlock, Move move) {
  if (offsetInBlock == 0) {
    for (NamedVariable* lever : levers) move(*lever);
  } else {
    move(*levers[offsetInBlock - 1]);
  }
}

void applyBlock(const Levers& levers, const Block& block, EventId id) {
  moveLevers(levers, id - block.first, [&block](NamedVariable& lever) {
    lever.set(block.kind == Block::Step ? stepped(lever.get(), block.amount) : block.amount);
  });
}

void assignLevers(const Levers& levers, EventId offsetInBlock, double value) {
  moveLevers(levers, offsetInBlock, [value](NamedVariable& lever) { lever.set(value); });
}

template <std::size_t N>
const Block* blockOf(const std::array<Block, N>& blocks, EventId id) {
  for (const Block& block : blocks) {
    if (id >= block.first && id < block.first + 5) return &block;
  }
  return nullptr;
}

constexpr std::array kThrottleBlocks = {
    Block{71, Block::Assign, 100.0},  // THROTTLE_FULL
    Block{76, Block::Step, 5.0},      // THROTTLE_INCR
    Block{81, Block::Step, 1.0},      // THROTTLE_INCR_SMALL
    Block{86, Block::Step, -5.0},     // THROTTLE_DECR
    Block{91, Block::Step, -1.0},     // THROTTLE_DECR_SMALL
    Block{96, Block::Assign, 0.0},    // THROTTLE_CUT
};
constexpr EventId kIncreaseThrottle = 101;
constexpr EventId kDecreaseThrottle = 102;
constexpr IdRange kThrottlePercent{103, 111};  // THROTTLE_10 to THROTTLE_90, engine 1 only
constexpr EventId kThrottleSet = 112;
constexpr EventId kAxisThrottleSet = 117;

constexpr std::array kPropellerBlocks = {
    Block{29, Block::Assign, 100.0},  // PROP_PITCH_LO: full forward
    Block{34, Block::Assign, 0.0},    // PROP_PITCH_HI: fully back
    Block{39, Block::Step, 5.0},      // PROP_PITCH_INCR
    Block{44, Block::Step, 1.0},      // PROP_PITCH_INCR_SMALL
    Block{49, Block::Step, -5.0},     // PROP_PITCH_DECR
    Block{54, Block::Step, -1.0},     // PROP_PITCH_DECR_SMALL
};
constexpr EventId kPropPitchSet = 59;
constexpr EventId kAxisPropellerSet = 64;

}  // namespace

bool EventsPlane::onThrottleEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) {
  const EventId id = event.uEventID;
  if (!kThrottleEvents.contains(id)) return false;
  const Levers levers = {&variable("Throttle1Position"), &variable("Throttle2Position"),
                         &variable("Throttle3Position"), &variable("Throttle4Position")};
  if (const Block* block = blockOf(kThrottleBlocks, id)) {
    applyBlock(levers, *block, id);
  } else if (id == kIncreaseThrottle) {
    applyBlock(levers, Block{id, Block::Step, 5.0}, id);
  } else if (id == kDecreaseThrottle) {
    applyBlock(levers, Block{id, Block::Step, -5.0}, id);
  } else if (kThrottlePercent.contains(id)) {
    levers[0]->set(10.0 * (id - kThrottlePercent.first + 1));
  } else if (id < kAxisThrottleSet) {
    assignLevers(levers, id - kThrottleSet, mapThrottleLever(setPercent(eventData(event))));
  } else {
    assignLevers(levers, id - kAxisThrottleSet, mapThrottleLever(axisPercent(eventData(event))));
  }
  return true;
}

bool EventsPlane::onPropellerEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) {
  const EventId id = event.uEventID;
  if (!kPropellerEvents.contains(id)) return false;
  const Levers levers = {&variable("RPMLever1Position"), &variable("RPMLever2Position"),
                         &variable("RPMLever3Position"), &variable("RPMLever4Position")};
  if (const Block* block = blockOf(kPropellerBlocks, id)) {
    applyBlock(levers, *block, id);
  } else if (id < kAxisPropellerSet) {
    assignLevers(levers, id - kPropPitchSet, setPercent(eventData(event)));
  } else {
    assignLevers(levers, id - kAxisPropellerSet, axisPercent(eventData(event)));
  }
  return true;
}

}  // namespace events
