#include "platform/audio/x3daudio.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/x3daudio_panning.h"

// The caller's handle must be exactly as large as the instance that positioning::initialize fills.
static_assert(X3DAUDIO_HANDLE_BYTESIZE == xaudio2_host::positioning::kInstanceBytes);

namespace {

xaudio2_host::positioning::Vector vector(const X3DAUDIO_VECTOR& v) { return {v.x, v.y, v.z}; }

}  // namespace

HRESULT X3DAudioInitialize(UINT32 speakerChannelMask, float speedOfSound,
                           X3DAUDIO_HANDLE instance) {
  if (xaudio2_host::AudioDevice::instance().fails(xaudio2_host::Call::X3DAudioInitialize))
    return E_FAIL;
  return xaudio2_host::positioning::initialize(speakerChannelMask, speedOfSound, instance);
}

void X3DAudioCalculate(const X3DAUDIO_HANDLE instance, const X3DAUDIO_LISTENER* listener,
                       const X3DAUDIO_EMITTER* emitter, UINT32 flags, X3DAUDIO_DSP_SETTINGS* dsp) {
  // A missing record, a missing matrix or a request without the matrix flag leaves dsp untouched,
  // with no error reported.
  if (instance == nullptr || listener == nullptr || emitter == nullptr || dsp == nullptr ||
      (flags & X3DAUDIO_CALCULATE_MATRIX) == 0 || dsp->pMatrixCoefficients == nullptr)
    return;
  const xaudio2_host::positioning::Placement placement{
      vector(listener->OrientFront), vector(listener->OrientTop), vector(listener->Position),
      vector(emitter->Position),     emitter->InnerRadius,        emitter->CurveDistanceScaler};
  xaudio2_host::positioning::calculateMatrix(placement, dsp->SrcChannelCount, dsp->DstChannelCount,
                                             dsp->pMatrixCoefficients);
}
