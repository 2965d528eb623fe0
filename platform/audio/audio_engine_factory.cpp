/*
 * Creates an XAudio2 engine through COM and initialises it for any processor, releasing it when
 * Initialize fails. outputLayout reads device 0's mask and channel count, leaving both zero when
 * GetDeviceDetails fails.
 */
#include "platform/audio/audio_engine_factory.h"

namespace qev::audio {

IXAudio2* createAudioEngine() {
  IXAudio2* engine = nullptr;
  if (FAILED(CoCreateInstance(CLSID_XAudio2, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2,
                              reinterpret_cast<void**>(&engine))))
    return nullptr;
  if (FAILED(engine->Initialize(0, XAUDIO2_ANY_PROCESSOR))) {
    engine->Release();
    return nullptr;
  }
  return engine;
}

OutputLayout outputLayout(IXAudio2& engine) {
  XAUDIO2_DEVICE_DETAILS details{};
  engine.GetDeviceDetails(0, &details);
  return {details.OutputFormat.dwChannelMask, details.OutputFormat.Format.nChannels};
}

}  // namespace qev::audio
