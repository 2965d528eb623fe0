#include "events/events_gauge.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "bridge/host_entry.h"
#include "events/input/event_ids.h"
#include "events/input/input_mapping.h"
#include "events/plane/control_terms.h"
#include "events/plane/held_controls.h"
#include "events/shortcut_events.h"
#include "platform/os/os.h"

namespace events {

namespace {

constexpr char kClientName[] = "events";
// A frame gap longer than this (a pause, a load, a stalled frame) proves the
// connection alive, since no heartbeat could arrive meanwhile.
constexpr std::int64_t kFrameGapSeconds = 3;
// Longer than this without a heartbeat, the connection is taken as lost.
constexpr std::int64_t kSilenceSeconds = 25;
constexpr double kFaintAbove = 0.5;
constexpr double kBatteryOnAbove = 0.5;

// Client events sent at every start: 65774 is not mapped on this connection
// and goes as it is.
constexpr EventId kAntiIceSetEngine1 = 66488;
constexpr EventId kToggleMasterBattery = 66241;

constexpr char kRestartText[] =
    "Microsoft Flight Simulator X SimConnect Error has been detected, restarting connection";

// Seconds from `earlier` to `later`, saturated rather than overflowing when
// the clock jumps across its range.
std::int64_t secondsBetween(std::int64_t earlier, std::int64_t later) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(later, earlier, &difference)) {
    return later > earlier ? INT64_MAX : INT64_MIN;
  }
  return difference;
}

}  // namespace

EventsGauge::EventsGauge(AircraftIdentity& identity, CommonVariables& variables,
                         HandlerFactory makeHandler)
    : identity_(identity), variables_(variables), makeHandler_(std::move(makeHandler)) {}

// The connection's dispatch procedure points at this gauge; it must not
// outlive it.
EventsGauge::~EventsGauge() { kill(); }

void EventsGauge::update() {
  const std::int64_t now = qev::os::clockSeconds();
  if (!lastFrameTime_) lastFrameTime_ = now;

  if (!started_) {
    // The type is tested once, on the 21st frame; a gauge that found none
    // never tests again for this aircraft.
    if (countdown_ != 0) {
      if (countdown_ > 0) --countdown_;
      return;
    }
    if (identity_.refresh()) {
      start();
      started_ = true;
    } else {
      countdown_ = -1;
    }
    return;
  }

  watchdog(now);
  updateFaintLatch();
  handler_->update(connection_);
}

void EventsGauge::kill() {
  if (connection_) SimConnect_Close(connection_);
  connection_ = nullptr;
  handler_.reset();
  countdown_ = kStartCountdown;
  started_ = false;
  lastFrameTime_.reset();
  faintLatched_ = false;
  state_.connectionRestarted = false;
  // With the connection gone, no key's release can arrive before the next
  // aircraft's first update.
  releaseHeldControls(state_);
}

// The common variables are registered whether or not the connection opened,
// and every registration puts the six control limits back to their start.
void EventsGauge::start() {
  heartbeatTime_ = qev::os::clockSeconds();
  handler_ = makeHandler_(EventsContext{variables_, identity_, state_});
  openConnection();
  if (connection_) {
    handler_->registerEvents(connection_);
    SimConnect_SubscribeToSystemEvent(connection_, kHeartbeatEvent, "4sec");
    SimConnect_SetNotificationGroupPriority(connection_, kEventsGroup,
                                            SIMCONNECT_GROUP_PRIORITY_HIGHEST_MASKABLE);
    SimConnect_CallDispatch(connection_, &EventsGauge::dispatchProc, this);
  }
  variables_.registerAll();
  // registerEvents bound every shortcut key, whatever the variable held; it is
  // set only now that the common variables are registered, in their order.
  if (connection_) noteShortcutsOn(variables_);
  sendStartUpEvents();
}

void EventsGauge::openConnection() {
  if (!SUCCEEDED(SimConnect_Open(&connection_, kClientName, nullptr, 0, nullptr, 0))) {
    connection_ = nullptr;
  }
}

// Sent even on a connection that failed to open, where they fail unseen.
void EventsGauge::sendStartUpEvents() {
  transmitToHost(connection_, kStartUpEvent, 1);
  transmitToHost(connection_, kAntiIceSetEngine1, 1);
  AircraftVariable battery;
  battery.lookup("ELECTRICAL MASTER BATTERY", "bool", 0);
  if (battery.get() < kBatteryOnAbove) transmitToHost(connection_, kToggleMasterBattery, 1);
}

void EventsGauge::watchdog(std::int64_t now) {
  if (secondsBetween(*lastFrameTime_, now) > kFrameGapSeconds) heartbeatTime_ = now;
  lastFrameTime_ = now;
  if (secondsBetween(heartbeatTime_, now) > kSilenceSeconds) {
    restart();
    lastFrameTime_ = qev::os::clockSeconds();
    showRestartText();
    state_.connectionRestarted = true;
  } else {
    state_.connectionRestarted = false;
  }
}

void EventsGauge::restart() {
  if (connection_) SimConnect_Close(connection_);
  connection_ = nullptr;
  handler_.reset();
  start();
}

void EventsGauge::showRestartText() {
  char text[sizeof kRestartText];
  std::copy_n(kRestartText, sizeof text, text);
  SimConnect_Text(connection_, SIMCONNECT_TEXT_TYPE_PRINT_YELLOW, 5.0f, kNoSecondEvent, sizeof text,
                  text);
}

// Exactly 0.5, and NaN, keep the latch as it is.
void EventsGauge::updateFaintLatch() {
  const double faint = variables_[CommonName("Faint").index].get();
  if (faintLatched_ && faint < kFaintAbove) faintLatched_ = false;
  if (!faintLatched_ && faint > kFaintAbove) {
    faintLatched_ = true;
    // Events are dropped from now on, a key's release among them.
    releaseHeldControls(state_);
  }
}

void EventsGauge::dispatchProc(SIMCONNECT_RECV* message, DWORD size, void* context) {
  static constinit HostEntry entry("the \"events\" gauge's dispatch procedure");
  entry.run([=] {
    if (message && context) static_cast<EventsGauge*>(context)->dispatch(*message, size);
  });
}

void EventsGauge::dispatch(const SIMCONNECT_RECV& message, DWORD size) {
  if (size < sizeof(SIMCONNECT_RECV_EVENT) || message.dwID != SIMCONNECT_RECV_ID_EVENT) return;
  const auto& event = static_cast<const SIMCONNECT_RECV_EVENT&>(message);
  // The heartbeat counts while the pilot is fainted too.
  if (event.uEventID == kHeartbeatEvent) {
    heartbeatTime_ = qev::os::clockSeconds();
    return;
  }
  if (faintLatched_ || !handler_) return;
  route(event);
}

// Whether the handler acted is not used: whether the host acts too was
// settled when the event joined its group, maskable or not.
void EventsGauge::route(const SIMCONNECT_RECV_EVENT& event) {
  const EventId id = event.uEventID;
  if (kMixtureEvents.contains(id)) {
    if (unlocked("MixtureLock")) handler_->onMixtureEvent(event, connection_);
  } else if (kPropellerEvents.contains(id)) {
    if (unlocked("RPMLeverLock")) handler_->onPropellerEvent(event, connection_);
  } else if (kThrottleEvents.contains(id)) {
    if (unlocked("ThrottleLeverLock")) handler_->onThrottleEvent(event, connection_);
  } else if (kCustomAxisEvents.contains(id)) {
    handler_->onCustomAxisEvent(event, connection_);
  } else if (kCustomKeyEvents.contains(id)) {
    handleShortcutEvent(event, *handler_, connection_, variables_);
    // Switched off, the shortcut keys send no release any more.
    if (id == kToggleShortcutsEvent && variables_[CommonName("ShortcutsDisabled").index].get() != 0)
      releaseHeldControls(state_);
  } else {
    handler_->onControlEvent(event, connection_);
  }
}

// A lock passes events only at exactly 0; NaN locks.
bool EventsGauge::unlocked(CommonName lock) { return variables_[lock.index].get() == 0.0; }

}  // namespace events
