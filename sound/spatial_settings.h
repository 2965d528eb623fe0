// What every 3D calculation shares: the positioning instance, the fixed
// listener at the origin, and one set of DSP settings with its matrix.
#pragma once

#include <vector>

#include "platform/audio/x3daudio.h"

struct SpatialSettings {
  X3DAUDIO_HANDLE instance = {};
  X3DAUDIO_LISTENER listener = {.OrientFront = {0, 0, 1},
                                .OrientTop = {0, 1, 0},
                                .Position = {0, 0, 0},
                                .Velocity = {0, 0, 0},
                                .pCone = nullptr};
  UINT32 outputChannels = 0;
  std::vector<float> matrix;  // 2 * outputChannels
  X3DAUDIO_DSP_SETTINGS dsp = {};
};
