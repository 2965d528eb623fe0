#include "platform/audio/x3daudio.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/audio/audio_device.h"
#include "platform/audio/xaudio2.h"

namespace {

constexpr UINT32 kStereoMask = SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;

struct Instance {
  UINT32 channelMask;
  float speedOfSound;
};
static_assert(sizeof(Instance) <= X3DAUDIO_HANDLE_BYTESIZE);

X3DAUDIO_VECTOR minus(const X3DAUDIO_VECTOR& a, const X3DAUDIO_VECTOR& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float dot(const X3DAUDIO_VECTOR& a, const X3DAUDIO_VECTOR& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
X3DAUDIO_VECTOR cross(const X3DAUDIO_VECTOR& a, const X3DAUDIO_VECTOR& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

HRESULT X3DAudioInitialize(UINT32 speakerChannelMask, float speedOfSound,
                           X3DAUDIO_HANDLE instance) {
  if (xaudio2_host::AudioDevice::instance().fails(xaudio2_host::Call::X3DAudioInitialize))
    return E_FAIL;
  if (instance == nullptr ||
      (speakerChannelMask != kStereoMask && speakerChannelMask != SPEAKER_FRONT_CENTER) ||
      !(speedOfSound > 0.0f) || !std::isfinite(speedOfSound))
    return E_INVALIDARG;
  const Instance state{speakerChannelMask, speedOfSound};
  std::memset(instance, 0, X3DAUDIO_HANDLE_BYTESIZE);
  std::memcpy(instance, &state, sizeof state);
  return S_OK;
}

// Distance attenuation by the default curve, then constant-power panning by
// how far the emitter lies to the listener's right; inside the inner radius
// the pan fades towards the centre.
void X3DAudioCalculate(const X3DAUDIO_HANDLE instance, const X3DAUDIO_LISTENER* listener,
                       const X3DAUDIO_EMITTER* emitter, UINT32 flags, X3DAUDIO_DSP_SETTINGS* dsp) {
  if (instance == nullptr || listener == nullptr || emitter == nullptr || dsp == nullptr ||
      (flags & X3DAUDIO_CALCULATE_MATRIX) == 0 || dsp->pMatrixCoefficients == nullptr)
    return;
  const X3DAUDIO_VECTOR offset = minus(emitter->Position, listener->Position);
  const float distance = std::sqrt(dot(offset, offset));
  const float scaler = emitter->CurveDistanceScaler > 0.0f ? emitter->CurveDistanceScaler : 1.0f;
  const float gain = distance <= scaler ? 1.0f : scaler / distance;

  X3DAUDIO_VECTOR right = cross(listener->OrientTop, listener->OrientFront);
  const float rightLength = std::sqrt(dot(right, right));
  float pan = 0.0f;
  if (distance > 0.0f && rightLength > 0.0f) {
    pan = dot(offset, right) / (distance * rightLength);
    if (emitter->InnerRadius > 0.0f && distance < emitter->InnerRadius)
      pan *= distance / emitter->InnerRadius;
  }
  const float angle =
      (std::fmin(std::fmax(pan, -1.0f), 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  const float levels[2] = {std::cos(angle) * gain, std::sin(angle) * gain};

  for (UINT32 d = 0; d < dsp->DstChannelCount; ++d) {
    const float level = dsp->DstChannelCount == 1 ? gain : (d < 2 ? levels[d] : 0.0f);
    for (UINT32 s = 0; s < dsp->SrcChannelCount; ++s)
      dsp->pMatrixCoefficients[dsp->SrcChannelCount * d + s] = level;
  }
}
