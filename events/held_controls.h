// Keys whose effect lasts while they are held down.
#pragma once

#include "events/control_state.h"

namespace events {

// Lets go of the base handler's held trim keys. A held flag left set when
// the key's release can no longer arrive would move the trim on every frame
// with nothing to stop it; a restarted connection is such a case for these.
inline void releaseHeldTrimKeys(ControlState& state) {
  state.elevatorTrimUpHeld = false;
  state.elevatorTrimDownHeld = false;
  state.aileronTrimLeftHeld = false;
  state.aileronTrimRightHeld = false;
}

// Lets go of every held key of every family: call it when no release can
// arrive for any of them (the shortcut input group was cleared or switched
// off, the pilot fainted). The Sarvik's own trim keys outlive a restart, so
// only this lets go of them.
inline void releaseHeldControls(ControlState& state) {
  releaseHeldTrimKeys(state);
  state.sarvik.trimUpHeld = false;
  state.sarvik.trimDownHeld = false;
}

}  // namespace events
