/*
 * Forwards the two 3D-positioning calls to the exports of x3daudio1_7.dll, each looked up by name
 * through x3daudioFunction on its first call. A missing export makes X3DAudioInitialize fail with
 * E_FAIL and leave the handle untouched, and makes X3DAudioCalculate do nothing.
 */
#include "platform/audio/x3daudio.h"
#include "platform/audio/x3daudio_library_win32.h"

namespace {

// The library declares both with the C calling convention; version 1.7's
// initialisation reports nothing.
using InitializeFunction = void(__cdecl*)(UINT32, float, BYTE*);
using CalculateFunction = void(__cdecl*)(const BYTE*, const X3DAUDIO_LISTENER*,
                                         const X3DAUDIO_EMITTER*, UINT32, X3DAUDIO_DSP_SETTINGS*);

}  // namespace

HRESULT X3DAudioInitialize(UINT32 speakerChannelMask, float speedOfSound,
                           X3DAUDIO_HANDLE instance) {
  // A function-local static, so the lookup runs once and is thread-safe; a failed lookup is kept
  // as null and never retried.
  static const auto initialize =
      qev::audio::x3daudioFunction<InitializeFunction>("X3DAudioInitialize");
  if (initialize == nullptr) return E_FAIL;
  initialize(speakerChannelMask, speedOfSound, instance);
  return S_OK;
}

void X3DAudioCalculate(const X3DAUDIO_HANDLE instance, const X3DAUDIO_LISTENER* listener,
                       const X3DAUDIO_EMITTER* emitter, UINT32 flags,
                       X3DAUDIO_DSP_SETTINGS* dspSettings) {
  static const auto calculate =
      qev::audio::x3daudioFunction<CalculateFunction>("X3DAudioCalculate");
  if (calculate != nullptr) calculate(instance, listener, emitter, flags, dspSettings);
}
