// The "events" gauge: the host's control events, re-implemented per aircraft.
// Twenty frames after its first one it tests the aircraft type once; when
// the panel has set it, the gauge makes the handler object for the family,
// opens its SimConnect client "events" and routes every client event to the
// handler by id range. A watchdog reopens the connection when its "4sec"
// heartbeat falls silent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "bridge/aircraft_identity.h"
#include "bridge/common_variables.h"
#include "bridge/gauge.h"
#include "events/families/events_factory.h"
#include "events/plane/control_state.h"
#include "events/plane/events_plane.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

class EventsGauge : public Gauge {
 public:
  using HandlerFactory = std::function<std::unique_ptr<EventsPlane>(EventsContext)>;

  static constexpr std::int32_t kStartCountdown = 20;

  // `makeHandler` builds the handler object at every start; the family
  // factory unless a test gives its own.
  EventsGauge(AircraftIdentity& identity, CommonVariables& variables,
              HandlerFactory makeHandler = createEventsObject);
  ~EventsGauge() override;
  EventsGauge(const EventsGauge&) = delete;
  EventsGauge& operator=(const EventsGauge&) = delete;

  // PRE_UPDATE: the countdown and start, then the watchdog, the Faint latch
  // and the handler object's update.
  void update() override;
  // PRE_KILL: closes the connection and drops the handler object. The next
  // PRE_UPDATE belongs to another aircraft's panel, which counts down afresh.
  void kill() override;

  // The procedure handed to SimConnect; its context is the gauge.
  static void SIMCONNECT_CALLBACK dispatchProc(SIMCONNECT_RECV* message, DWORD size, void* context);

  bool started() const { return started_; }
  HANDLE connection() const { return connection_; }
  EventsPlane* handler() const { return handler_.get(); }
  bool fainted() const { return faintLatched_; }
  ControlState& state() { return state_; }

 private:
  void start();
  void openConnection();
  void sendStartUpEvents();
  void watchdog(std::int64_t now);
  void restart();
  void showRestartText();
  void updateFaintLatch();
  void dispatch(const SIMCONNECT_RECV& message, DWORD size);
  void route(const SIMCONNECT_RECV_EVENT& event);
  bool unlocked(CommonName lock);

  AircraftIdentity& identity_;
  CommonVariables& variables_;
  HandlerFactory makeHandler_;
  ControlState state_;

  std::unique_ptr<EventsPlane> handler_;
  HANDLE connection_ = nullptr;
  std::int32_t countdown_ = kStartCountdown;
  bool started_ = false;
  std::int64_t heartbeatTime_ = 0;
  std::optional<std::int64_t> lastFrameTime_;
  bool faintLatched_ = false;
};

}  // namespace events
