// The stand-in's 3D positioning, apart from the records it is called with:
// the stand-in's own X3DAudio (x3daudio.cpp) and its Windows library, which
// takes the platform's records (x3daudio1_7_stand_in.cpp), both calculate here.
#pragma once

#include "platform/audio/com.h"

namespace xaudio2_host::positioning {

inline constexpr int kInstanceBytes = 20;

struct Vector {
  float x;
  float y;
  float z;
};

// Fills an instance for an output of this speaker mask (front left and
// right, or front centre alone); E_INVALIDARG for any other mask or a speed
// of sound that is not a positive number.
HRESULT initialize(UINT32 speakerChannelMask, float speedOfSound, BYTE* instance);

struct Placement {
  Vector listenerFront;
  Vector listenerTop;
  Vector listenerPosition;
  Vector emitterPosition;
  float innerRadius;
  float curveDistanceScaler;
};

// Writes sourceChannels * destinationChannels levels into matrix: source
// channel s to destination channel d at matrix[sourceChannels * d + s].
void calculateMatrix(const Placement& placement, UINT32 sourceChannels, UINT32 destinationChannels,
                     float* matrix);

}  // namespace xaudio2_host::positioning
