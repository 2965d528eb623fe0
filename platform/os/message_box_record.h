// The record every message box leaves, whichever platform shows it: the
// stand-in host and tests read the boxes back and may take them over with a
// sink, so a run never waits on a dialog nobody dismisses.
#pragma once

#include "platform/os/os_control.h"

namespace qev::os::detail {

// Records the box and hands it to the sink; false when no sink is set, and
// the platform shows the box itself.
bool recordMessageBox(const control::MessageBoxRecord& record);

// No sink, no boxes recorded (part of control::reset()).
void resetMessageBoxes();

}  // namespace qev::os::detail
