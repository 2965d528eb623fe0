// Keys whose effect lasts while they are held down.
#pragma once

#include "events/control_state.h"

namespace events {

// Lets go of every held trim key. Call it whenever a key's release can no
// longer arrive (the connection restarted, the shortcut input group was
// cleared or switched off, the pilot fainted): a held flag left set would
// move the trim on every frame with nothing to stop it.
inline void releaseHeldControls(ControlState& state) {
  state.elevatorTrimUpHeld = false;
  state.elevatorTrimDownHeld = false;
  state.aileronTrimLeftHeld = false;
  state.aileronTrimRightHeld = false;
}

}  // namespace events
