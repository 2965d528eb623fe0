// Keys whose effect lasts while they are held down.
#pragma once

#include "events/plane/control_state.h"

namespace events {

// Lets go of every held trim key of every family: the base handler's and the
// Sarvik's own. A held flag left set when the key's release can no longer
// arrive would move the trim on every frame with nothing to stop it. That is
// so when the pilot faints (every event is dropped), when the shortcut keys
// are switched off (their input group is emptied) and at PRE_KILL (the
// connection is gone). A restart or a reload binds the keys again, and the
// new binding delivers the release, so the flags outlive them. A trim switch
// that showed a held key shows it released, as nothing trims any more.
inline void releaseHeldControls(ControlState& state) {
  if (state.shownTrimSwitch) {
    state.shownTrimSwitch->set(kTrimSwitchReleased);
    state.shownTrimSwitch.reset();
  }
  state.elevatorTrimUpHeld = false;
  state.elevatorTrimDownHeld = false;
  state.aileronTrimLeftHeld = false;
  state.aileronTrimRightHeld = false;
  state.sarvik.trimUpHeld = false;
  state.sarvik.trimDownHeld = false;
}

}  // namespace events
