/*
 * Holds the mastering voice's volume under the engine lock: SetVolume first asks the audio device
 * whether the call is set to fail, then refuses a magnitude above XAUDIO2_MAX_VOLUME_LEVEL, and
 * the engine itself destroys the voice.
 */
#include "platform/audio/mastering_voice.h"

#include <cmath>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_engine.h"

namespace xaudio2_host {

HRESULT MasteringVoice::SetVolume(float volume, UINT32) {
  if (AudioDevice::instance().fails(Call::SetVolume)) return E_FAIL;
  // The negated test also refuses NaN, since every comparison with it is false.
  if (!(std::fabs(volume) <= XAUDIO2_MAX_VOLUME_LEVEL)) return E_INVALIDARG;
  std::lock_guard guard(engine_.lock());
  volume_ = volume;
  return S_OK;
}

void MasteringVoice::GetVolume(float* volume) {
  std::lock_guard guard(engine_.lock());
  if (volume != nullptr) *volume = volume_;
}

// The mastering voice sends to no other voice.
HRESULT MasteringVoice::SetOutputMatrix(IXAudio2Voice*, UINT32, UINT32, const float*, UINT32) {
  return XAUDIO2_E_INVALID_CALL;
}

void MasteringVoice::DestroyVoice() { engine_.destroyMasteringVoice(); }

}  // namespace xaudio2_host
