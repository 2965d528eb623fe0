// A sound's emitter before the script places it: at the listener, no inner
// radius, distances unscaled. Set by field, as the platforms order the
// record's fields differently.
#pragma once

#include "platform/audio/x3daudio.h"

inline X3DAUDIO_EMITTER emitterAtOrigin() {
  X3DAUDIO_EMITTER emitter{};
  emitter.CurveDistanceScaler = 1.0f;
  return emitter;
}
