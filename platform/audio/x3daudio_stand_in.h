// 3D positioning: from a listener and an emitter, the levels of the
// emitter's channels in each output channel (distance attenuation and
// panning), ready for IXAudio2Voice::SetOutputMatrix.
#pragma once

#include "platform/audio/com.h"

constexpr float X3DAUDIO_SPEED_OF_SOUND = 343.5f;
constexpr UINT32 X3DAUDIO_CALCULATE_MATRIX = 0x1;
constexpr int X3DAUDIO_HANDLE_BYTESIZE = 20;

using X3DAUDIO_HANDLE = BYTE[X3DAUDIO_HANDLE_BYTESIZE];

struct X3DAUDIO_VECTOR {
  float x;
  float y;
  float z;
};

struct X3DAUDIO_CONE;

// Left-handed: x right, y up, z ahead.
struct X3DAUDIO_LISTENER {
  X3DAUDIO_VECTOR OrientFront;
  X3DAUDIO_VECTOR OrientTop;
  X3DAUDIO_VECTOR Position;
  X3DAUDIO_VECTOR Velocity;
  X3DAUDIO_CONE* pCone;
};

// Without distance curves: no attenuation up to CurveDistanceScaler, then
// CurveDistanceScaler / distance. Inside InnerRadius the sound spreads
// towards every channel.
struct X3DAUDIO_EMITTER {
  X3DAUDIO_VECTOR Position;
  float InnerRadius;
  UINT32 ChannelCount;
  float CurveDistanceScaler;
};

struct X3DAUDIO_DSP_SETTINGS {
  float* pMatrixCoefficients;  // SrcChannelCount * DstChannelCount levels
  UINT32 SrcChannelCount;
  UINT32 DstChannelCount;
};

// Speaker mask of the output: front left/right, or front centre alone.
HRESULT X3DAudioInitialize(UINT32 speakerChannelMask, float speedOfSound, X3DAUDIO_HANDLE instance);
void X3DAudioCalculate(const X3DAUDIO_HANDLE instance, const X3DAUDIO_LISTENER* listener,
                       const X3DAUDIO_EMITTER* emitter, UINT32 flags,
                       X3DAUDIO_DSP_SETTINGS* dspSettings);
