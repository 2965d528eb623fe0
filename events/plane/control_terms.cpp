/*
 * An event id without an axis row counts as not inverted, so its data goes through the plain
 * percent conversion.
 */
#include "events/plane/control_terms.h"

namespace events {

double customPercent(const SIMCONNECT_RECV_EVENT& event, AxisTable& axes) {
  bool inverted = false;
  try {
    inverted = findAxisEntryById(axes, static_cast<std::int32_t>(event.uEventID)).inverted;
  } catch (const RowNotFound&) {
  }
  return customPercent(static_cast<std::int32_t>(event.dwData), inverted);
}

}  // namespace events
