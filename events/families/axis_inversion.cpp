/*
 * Reads a custom axis's inverted flag by event id; a missing row reads as not inverted.
 */
#include "events/families/axis_inversion.h"

namespace events {

bool axisInverted(const SIMCONNECT_RECV_EVENT& event, AxisTable& axes) {
  try {
    return findAxisEntryById(axes, static_cast<std::int32_t>(event.uEventID)).inverted;
  } catch (const RowNotFound&) {
    return false;
  }
}

}  // namespace events
