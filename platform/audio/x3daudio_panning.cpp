#include "platform/audio/x3daudio_panning.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace xaudio2_host::positioning {
namespace {

// The speaker bits of the platform's masks.
constexpr UINT32 kFrontLeft = 0x1;
constexpr UINT32 kFrontRight = 0x2;
constexpr UINT32 kFrontCentre = 0x4;

struct Instance {
  UINT32 channelMask;
  float speedOfSound;
};
static_assert(sizeof(Instance) <= kInstanceBytes);

Vector minus(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

HRESULT initialize(UINT32 speakerChannelMask, float speedOfSound, BYTE* instance) {
  if (instance == nullptr ||
      (speakerChannelMask != (kFrontLeft | kFrontRight) && speakerChannelMask != kFrontCentre) ||
      !(speedOfSound > 0.0f) || !std::isfinite(speedOfSound))
    return E_INVALIDARG;
  const Instance state{speakerChannelMask, speedOfSound};
  // Zeroed first so the bytes beyond Instance are defined.
  std::memset(instance, 0, kInstanceBytes);
  std::memcpy(instance, &state, sizeof state);
  return S_OK;
}

// Distance attenuation by the default curve, then constant-power panning by
// how far the emitter lies to the listener's right; inside the inner radius
// the pan fades towards the centre.
void calculateMatrix(const Placement& placement, UINT32 sourceChannels, UINT32 destinationChannels,
                     float* matrix) {
  const Vector offset = minus(placement.emitterPosition, placement.listenerPosition);
  const float distance = std::sqrt(dot(offset, offset));
  const float scaler = placement.curveDistanceScaler > 0.0f ? placement.curveDistanceScaler : 1.0f;
  // Gain is 1 up to the scaler and falls as scaler / distance beyond it. For example, scaler 1 at
  // distance 4 gives 0.25. A scaler that is not positive counts as 1.
  const float gain = distance <= scaler ? 1.0f : scaler / distance;

  // Top cross front gives the listener's right axis. pan is the cosine between the offset and that
  // axis, from -1 to 1, and 0 for an emitter at the listener or with no right axis.
  const Vector right = cross(placement.listenerTop, placement.listenerFront);
  const float rightLength = std::sqrt(dot(right, right));
  float pan = 0.0f;
  if (distance > 0.0f && rightLength > 0.0f) {
    pan = dot(offset, right) / (distance * rightLength);
    if (placement.innerRadius > 0.0f && distance < placement.innerRadius)
      pan *= distance / placement.innerRadius;
  }
  const float angle =
      (std::fmin(std::fmax(pan, -1.0f), 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  const float levels[2] = {std::cos(angle) * gain, std::sin(angle) * gain};

  for (UINT32 d = 0; d < destinationChannels; ++d) {
    // A single output takes the plain gain, and outputs past the second get nothing. Every source
    // channel in a row gets the same level.
    const float level = destinationChannels == 1 ? gain : (d < 2 ? levels[d] : 0.0f);
    for (UINT32 s = 0; s < sourceChannels; ++s) matrix[sourceChannels * d + s] = level;
  }
}

}  // namespace xaudio2_host::positioning
