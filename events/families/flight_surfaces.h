// Flight-control surfaces that a family drives itself: each frame the pilot's
// inputs become control positions held within the limits other gauges set,
// and the aircraft's resulting surface values go back to the host's flight
// model as axis events when they move.
#pragma once

#include "events/plane/events_context.h"
#include "events/plane/events_plane.h"
#include "events/plane/family_state.h"

namespace events {

// The two spellings of the limit, which differ only for an input that is not
// a number: "lo when lo > v, else hi when hi < v, else v" lets it through;
// "lo when lo > v, else the smaller of hi and v" gives hi. Both give the
// minimum for inputs below it and the maximum for all others when the
// minimum exceeds the maximum.
enum class LimitNan { kPassesThrough, kGivesMaximum };

// The input held to the limits; the maximum is read before the minimum.
double limited(double value, NamedVariable& minimum, NamedVariable& maximum, LimitNan nan);

// Which elevator and aileron positions the pilot's inputs leave alone.
enum class SurfaceHold {
  kNone,            // elevator, aileron, rudder
  kAutopilotFlies,  // the rudder only: the autopilot flies the other two
  kApDisableFlags,  // aileron unless "ApDisableAileron", elevator unless
                    // "ApDisableElevator" (magnitude above 0.5), rudder
};

struct SurfaceRules {
  LimitNan nan;
  SurfaceHold hold;
};

struct SurfaceWatches {
  WatchedVariable& elevator;
  WatchedVariable& aileron;
  WatchedVariable& rudder;
};

// The frame's control positions, then each watched surface value (elevator,
// aileron, rudder) that moved by more than its minimum change since last sent,
// as the axis event with the value x 163.83 as its datum (eventDatum); a NaN
// never counts as a move.
void updateFlightSurfaces(CommonVariables& variables, const ControlInputs& inputs,
                          SurfaceWatches watches, SurfaceRules rules, HANDLE connection);

}  // namespace events
