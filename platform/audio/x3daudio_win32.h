// X3DAudio as the platform's audio library exports it (from xaudio2_9.dll),
// declared by hand: the records in the library's own field order and
// packing, and the two functions, which resolve the library's exports on
// first use (see xaudio2_library_win32.h).
#pragma once

#include <windows.h>

constexpr float X3DAUDIO_SPEED_OF_SOUND = 343.5f;
constexpr UINT32 X3DAUDIO_CALCULATE_MATRIX = 0x1;
constexpr int X3DAUDIO_HANDLE_BYTESIZE = 20;

using X3DAUDIO_HANDLE = BYTE[X3DAUDIO_HANDLE_BYTESIZE];

#pragma pack(push, 1)
struct X3DAUDIO_VECTOR {
  float x;
  float y;
  float z;
};

struct X3DAUDIO_DISTANCE_CURVE;
struct X3DAUDIO_CONE;

struct X3DAUDIO_LISTENER {
  X3DAUDIO_VECTOR OrientFront;
  X3DAUDIO_VECTOR OrientTop;
  X3DAUDIO_VECTOR Position;
  X3DAUDIO_VECTOR Velocity;
  X3DAUDIO_CONE* pCone;
};

struct X3DAUDIO_EMITTER {
  X3DAUDIO_CONE* pCone;
  X3DAUDIO_VECTOR OrientFront;
  X3DAUDIO_VECTOR OrientTop;
  X3DAUDIO_VECTOR Position;
  X3DAUDIO_VECTOR Velocity;
  float InnerRadius;
  float InnerRadiusAngle;
  UINT32 ChannelCount;
  float ChannelRadius;
  float* pChannelAzimuths;
  X3DAUDIO_DISTANCE_CURVE* pVolumeCurve;
  X3DAUDIO_DISTANCE_CURVE* pLFECurve;
  X3DAUDIO_DISTANCE_CURVE* pLPFDirectCurve;
  X3DAUDIO_DISTANCE_CURVE* pLPFReverbCurve;
  X3DAUDIO_DISTANCE_CURVE* pReverbCurve;
  float CurveDistanceScaler;
  float DopplerScaler;
};

struct X3DAUDIO_DSP_SETTINGS {
  float* pMatrixCoefficients;
  float* pDelayTimes;
  UINT32 SrcChannelCount;
  UINT32 DstChannelCount;
  float LPFDirectCoefficient;
  float LPFReverbCoefficient;
  float ReverbLevel;
  float DopplerFactor;
  float EmitterToListenerAngle;
  float EmitterToListenerDistance;
  float EmitterVelocityComponent;
  float ListenerVelocityComponent;
};
#pragma pack(pop)

static_assert(sizeof(X3DAUDIO_LISTENER) == 48 + sizeof(void*));
static_assert(sizeof(X3DAUDIO_EMITTER) == 72 + 7 * sizeof(void*));
static_assert(sizeof(X3DAUDIO_DSP_SETTINGS) == 40 + 2 * sizeof(void*));

// E_FAIL when the library is not there.
HRESULT X3DAudioInitialize(UINT32 speakerChannelMask, float speedOfSound, X3DAUDIO_HANDLE instance);
// Does nothing when the library is not there (no instance can exist then).
void X3DAudioCalculate(const X3DAUDIO_HANDLE instance, const X3DAUDIO_LISTENER* listener,
                       const X3DAUDIO_EMITTER* emitter, UINT32 flags,
                       X3DAUDIO_DSP_SETTINGS* dspSettings);
