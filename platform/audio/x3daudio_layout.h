// X3DAudio's records as the platform's library takes them: its field order
// and byte packing. The module's Windows build names them as the platform
// does (x3daudio_win32.h); the stand-in's Windows library takes them under
// these names, as its other files already use the platform's names for the
// stand-in's own records.
#pragma once

#include <cstdint>

namespace x3daudio_layout {

#pragma pack(push, 1)
struct Vector {
  float x;
  float y;
  float z;
};

struct DistanceCurve;
struct Cone;

struct Listener {
  Vector OrientFront;
  Vector OrientTop;
  Vector Position;
  Vector Velocity;
  Cone* pCone;
};

struct Emitter {
  Cone* pCone;
  Vector OrientFront;
  Vector OrientTop;
  Vector Position;
  Vector Velocity;
  float InnerRadius;
  float InnerRadiusAngle;
  std::uint32_t ChannelCount;
  float ChannelRadius;
  float* pChannelAzimuths;
  DistanceCurve* pVolumeCurve;
  DistanceCurve* pLFECurve;
  DistanceCurve* pLPFDirectCurve;
  DistanceCurve* pLPFReverbCurve;
  DistanceCurve* pReverbCurve;
  float CurveDistanceScaler;
  float DopplerScaler;
};

struct DspSettings {
  float* pMatrixCoefficients;
  float* pDelayTimes;
  std::uint32_t SrcChannelCount;
  std::uint32_t DstChannelCount;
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

static_assert(sizeof(Listener) == 48 + sizeof(void*));
static_assert(sizeof(Emitter) == 72 + 7 * sizeof(void*));
static_assert(sizeof(DspSettings) == 40 + 2 * sizeof(void*));

inline constexpr std::uint32_t kCalculateMatrix = 0x1;

}  // namespace x3daudio_layout
