// The control events' module-wide values: what outlives one handler object
// (a watchdog restart builds a new one) and lasts for the module's lifetime.
// The events gauge owns one; a fresh one is the state at module load.
#pragma once

#include <cstdint>
#include <optional>

#include "bridge/named_variable.h"
#include "events/plane/family_state.h"

namespace events {

// What the yoke's electric trim switch shows once no trim key is held.
inline constexpr double kTrimSwitchReleased = 1;

struct ControlState {
  // Set only during the frame in which the events gauge restarted its
  // connection; the family update operations read it.
  bool connectionRestarted = false;

  // The elevator trim position, -1 to 1, looked up when the events are mapped.
  AircraftVariable elevatorTrimIndicator;
  // Trim keys held down; the update moves the trim while they are.
  bool elevatorTrimUpHeld = false;
  bool elevatorTrimDownHeld = false;
  bool aileronTrimLeftHeld = false;
  bool aileronTrimRightHeld = false;
  // The yoke's electric trim switch while it shows a held trim key.
  std::optional<NamedVariable> shownTrimSwitch;

  std::int32_t lastSpoilerValue = 0;
  bool lastFreezeState = false;
  double lastDetentPosition = 80.0;

  MorvathState morvath;
  FennicState fennic;
  LumethState lumeth;
  GhellanState ghellan;
  OskilState oskil;
  PellamState pellam;
  SarvikState sarvik;
  VellocState velloc;
  CorrinState corrin;
  TamberState tamber;
  DrevanState drevan;
};

}  // namespace events
