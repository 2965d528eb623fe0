#include "platform/audio/x3daudio.h"
#include "platform/audio/xaudio2_library_win32.h"

namespace {

// The library declares both with the C calling convention.
using InitializeFunction = HRESULT(__cdecl*)(UINT32, float, BYTE*);
using CalculateFunction = void(__cdecl*)(const BYTE*, const X3DAUDIO_LISTENER*,
                                         const X3DAUDIO_EMITTER*, UINT32, X3DAUDIO_DSP_SETTINGS*);

}  // namespace

HRESULT X3DAudioInitialize(UINT32 speakerChannelMask, float speedOfSound,
                           X3DAUDIO_HANDLE instance) {
  static const auto initialize =
      qev::audio::xaudio2Function<InitializeFunction>("X3DAudioInitialize");
  if (initialize == nullptr) return E_FAIL;
  return initialize(speakerChannelMask, speedOfSound, instance);
}

void X3DAudioCalculate(const X3DAUDIO_HANDLE instance, const X3DAUDIO_LISTENER* listener,
                       const X3DAUDIO_EMITTER* emitter, UINT32 flags,
                       X3DAUDIO_DSP_SETTINGS* dspSettings) {
  static const auto calculate = qev::audio::xaudio2Function<CalculateFunction>("X3DAudioCalculate");
  if (calculate != nullptr) calculate(instance, listener, emitter, flags, dspSettings);
}
