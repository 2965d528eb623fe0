#include <windows.h>
// windows.h first: the device interfaces rely on its types.
#include <mmdeviceapi.h>

#include "platform/audio/audio_engine_factory.h"
#include "platform/audio/xaudio2_library_win32.h"

namespace qev::audio {
namespace {

using CreateFunction = HRESULT(WINAPI*)(IXAudio2**, UINT32, XAUDIO2_PROCESSOR);

// The system's engine is not to be trusted with a system that has no output
// device: some implementations fault in CreateMasteringVoice instead of
// failing. Asking the device enumerator first keeps that case a plain "no
// sound". An engine the host loaded is the one it plays through itself, to
// an output of its own choosing, and is not asked about.
bool hasOutputDevice() {
  IMMDeviceEnumerator* enumerator = nullptr;
  if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                              __uuidof(IMMDeviceEnumerator),
                              reinterpret_cast<void**>(&enumerator))))
    return false;
  IMMDevice* device = nullptr;
  const bool found = SUCCEEDED(enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &device));
  if (device != nullptr) device->Release();
  enumerator->Release();
  return found;
}

}  // namespace

IXAudio2* createAudioEngine() {
  const auto create = xaudio2Function<CreateFunction>("XAudio2Create");
  if (create == nullptr || (!xaudio2LoadedByHost() && !hasOutputDevice())) return nullptr;
  IXAudio2* engine = nullptr;
  if (FAILED(create(&engine, 0, XAUDIO2_ANY_PROCESSOR))) return nullptr;
  return engine;
}

OutputLayout outputLayout(IXAudio2&, IXAudio2MasteringVoice& master) {
  OutputLayout layout;
  master.GetChannelMask(&layout.channelMask);
  XAUDIO2_VOICE_DETAILS details{};
  master.GetVoiceDetails(&details);
  layout.channels = details.InputChannels;
  return layout;
}

}  // namespace qev::audio
