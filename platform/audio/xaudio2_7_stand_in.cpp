// The stand-in's audio engine as the Windows library xaudio2_7.dll, the
// in-process server of XAudio2 2.7's class: registered for that class, it is
// what the module's CoCreateInstance loads. The Windows stand-in host loads
// the same file from its own folder before the module, so both share one
// library and the host mixes the module's sound frame by frame, as on Linux,
// through the controls exported below.
//
// Only what an engine of whole PCM buffers offers is carried over; the rest
// of the platform's interface answers that it is not implemented.
#include <atomic>
#include <new>
#include <optional>

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_host.h"
#include "platform/audio/stand_in_audio_exports.h"
#include "platform/audio/stand_in_voice_log.h"
#include "platform/audio/xaudio2_7_layout.h"

namespace xaudio2_host::v27 {
namespace {

// Written as unsigned literals and cast. Each value has its high bit set, so the HRESULT is
// negative and FAILED reports it.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);

// Hands the stand-in's callbacks on to the module's, in the platform's
// calling convention.
class CallbackBridge final : public IXAudio2VoiceCallback {
 public:
  // Keeps only a reference, so the module's callback object must stay alive as long as the voice
  // can call back.
  explicit CallbackBridge(VoiceCallback& target) : target_(target) {}
  // Every override passes its arguments on unchanged, so each buffer context reaches the module
  // exactly as it was submitted.
  void OnVoiceProcessingPassStart(UINT32 bytes) override {
    target_.OnVoiceProcessingPassStart(bytes);
  }
  void OnVoiceProcessingPassEnd() override { target_.OnVoiceProcessingPassEnd(); }
  void OnStreamEnd() override { target_.OnStreamEnd(); }
  void OnBufferStart(void* context) override { target_.OnBufferStart(context); }
  void OnBufferEnd(void* context) override { target_.OnBufferEnd(context); }
  void OnLoopEnd(void* context) override { target_.OnLoopEnd(context); }
  void OnVoiceError(void* context, HRESULT error) override { target_.OnVoiceError(context, error); }

 private:
  VoiceCallback& target_;
};

// What every voice leaves out: effects, filters, sends and per-channel
// volumes.
template <typename Interface>
class VoiceBase : public Interface {
 public:
  // These calls are refused with E_NOTIMPL rather than reporting success, so a module that relies
  // on sends, effects or filters sees the failure.
  HRESULT __stdcall SetOutputVoices(const VoiceSends*) override { return E_NOTIMPL; }
  HRESULT __stdcall SetEffectChain(const EffectChain*) override { return E_NOTIMPL; }
  HRESULT __stdcall EnableEffect(UINT32, UINT32) override { return E_NOTIMPL; }
  HRESULT __stdcall DisableEffect(UINT32, UINT32) override { return E_NOTIMPL; }
  // A null pointer is tolerated; otherwise every effect is reported as off.
  void __stdcall GetEffectState(UINT32, WINBOOL* enabled) override {
    if (enabled != nullptr) *enabled = 0;
  }
  HRESULT __stdcall SetEffectParameters(UINT32, const void*, UINT32, UINT32) override {
    return E_NOTIMPL;
  }
  HRESULT __stdcall GetEffectParameters(UINT32, void*, UINT32) override { return E_NOTIMPL; }
  HRESULT __stdcall SetFilterParameters(const FilterParameters*, UINT32) override {
    return E_NOTIMPL;
  }
  void __stdcall GetFilterParameters(FilterParameters*) override {}
  HRESULT __stdcall SetOutputFilterParameters(Voice*, const FilterParameters*, UINT32) override {
    return E_NOTIMPL;
  }
  void __stdcall GetOutputFilterParameters(Voice*, FilterParameters*) override {}
  HRESULT __stdcall SetChannelVolumes(UINT32, const float*, UINT32) override { return E_NOTIMPL; }
  void __stdcall GetChannelVolumes(UINT32, float*) override {}
  // Writes nothing: levels given to SetOutputMatrix are not read back, so the caller's array keeps
  // whatever it held.
  void __stdcall GetOutputMatrix(Voice*, UINT32, UINT32, float*) override {}

 protected:
  // Protected and non-virtual, so an adapter is freed only by its own DestroyVoice or
  // destroyUnattached, never through an interface pointer.
  ~VoiceBase() = default;
};

class MasteringVoiceAdapter final : public VoiceBase<MasteringVoice> {
 public:
  // `slot` is the engine's record of its mastering voice, cleared when the
  // voice is destroyed.
  MasteringVoiceAdapter(AudioEngine& engine, IXAudio2MasteringVoice& voice,
                        MasteringVoiceAdapter*& slot)
      : engine_(engine), voice_(voice), slot_(slot) {}

  IXAudio2MasteringVoice& standIn() { return voice_; }

  // Answers with the engine's output channels and rate; the values given to CreateMasteringVoice
  // are not kept.
  void __stdcall GetVoiceDetails(VoiceDetails* details) override {
    if (details == nullptr) return;
    *details = VoiceDetails{0, engine_.outputChannels(), engine_.outputRate()};
  }
  HRESULT __stdcall SetVolume(float volume, UINT32 operationSet) override {
    return voice_.SetVolume(volume, operationSet);
  }
  void __stdcall GetVolume(float* volume) override { voice_.GetVolume(volume); }
  // The mastering voice has no voice to send to, so any output matrix on it is refused.
  HRESULT __stdcall SetOutputMatrix(Voice*, UINT32, UINT32, const float*, UINT32) override {
    return XAUDIO2_E_INVALID_CALL;
  }
  void __stdcall DestroyVoice() override {
    voice_.DestroyVoice();
    slot_ = nullptr;
    delete this;
  }

 private:
  ~MasteringVoiceAdapter() = default;

  AudioEngine& engine_;
  IXAudio2MasteringVoice& voice_;
  // This refers to EngineAdapter::master_ itself, so clearing it updates the engine's record; the
  // engine must outlive this voice.
  MasteringVoiceAdapter*& slot_;
};

class EngineAdapter;

class SourceVoiceAdapter final : public VoiceBase<SourceVoice> {
 public:
  SourceVoiceAdapter(EngineAdapter& engine, const WAVEFORMATEX& format, VoiceCallback* callback)
      : engine_(engine), format_(format) {
    if (callback != nullptr) bridge_.emplace(*callback);
  }

  IXAudio2VoiceCallback* bridge() { return bridge_ ? &*bridge_ : nullptr; }
  void attach(IXAudio2SourceVoice& voice) { voice_ = &voice; }
  // For a voice the stand-in refused to create.
  void destroyUnattached() { delete this; }

  void __stdcall GetVoiceDetails(VoiceDetails* details) override {
    if (details == nullptr) return;
    *details = VoiceDetails{0, format_.nChannels, format_.nSamplesPerSec};
  }
  HRESULT __stdcall SetVolume(float volume, UINT32 operationSet) override {
    return voice_->SetVolume(volume, operationSet);
  }
  void __stdcall GetVolume(float* volume) override { voice_->GetVolume(volume); }
  HRESULT __stdcall SetOutputMatrix(Voice* destination, UINT32 sourceChannels,
                                    UINT32 destinationChannels, const float* levels,
                                    UINT32 operationSet) override;
  void __stdcall DestroyVoice() override {
    // No callback comes once the stand-in's voice is gone, so the bridge
    // can go with it.
    voice_->DestroyVoice();
    delete this;
  }
  HRESULT __stdcall Start(UINT32 flags, UINT32 operationSet) override {
    return voice_->Start(flags, operationSet);
  }
  HRESULT __stdcall Stop(UINT32 flags, UINT32 operationSet) override {
    return voice_->Stop(flags, operationSet);
  }
  // The stand-in plays whole buffers once: a part of one or a loop is
  // refused rather than played wrongly.
  HRESULT __stdcall SubmitSourceBuffer(const Buffer* buffer, const BufferWma* wma) override {
    // Checked before anything else.
    if (buffer == nullptr) return E_POINTER;
    if (wma != nullptr || buffer->PlayBegin != 0 || buffer->PlayLength != 0 ||
        buffer->LoopCount != 0)
      return XAUDIO2_E_INVALID_CALL;
    const XAUDIO2_BUFFER whole{buffer->Flags, buffer->AudioBytes, buffer->pAudioData,
                               buffer->pContext};
    return voice_->SubmitSourceBuffer(&whole, nullptr);
  }
  HRESULT __stdcall FlushSourceBuffers() override { return voice_->FlushSourceBuffers(); }
  HRESULT __stdcall Discontinuity() override { return S_OK; }
  // Succeeds doing nothing, as no looping buffer is ever accepted.
  HRESULT __stdcall ExitLoop(UINT32) override { return S_OK; }
  void __stdcall GetState(VoiceState* state) override {
    if (state == nullptr) return;
    XAUDIO2_VOICE_STATE standIn{};
    voice_->GetState(&standIn);
    *state =
        VoiceState{standIn.pCurrentBufferContext, standIn.BuffersQueued, standIn.SamplesPlayed};
  }
  HRESULT __stdcall SetFrequencyRatio(float ratio, UINT32 operationSet) override {
    if (HRESULT result = voice_->SetFrequencyRatio(ratio, operationSet); FAILED(result))
      return result;
    ratio_ = ratio;
    return S_OK;
  }
  void __stdcall GetFrequencyRatio(float* ratio) override {
    if (ratio != nullptr) *ratio = ratio_;
  }
  HRESULT __stdcall SetSourceSampleRate(UINT32) override { return E_NOTIMPL; }

 private:
  ~SourceVoiceAdapter() = default;

  // The engine that made this voice; it must outlive the voice, since SetOutputMatrix asks it for
  // the mastering voice.
  EngineAdapter& engine_;
  WAVEFORMATEX format_;
  std::optional<CallbackBridge> bridge_;
  IXAudio2SourceVoice* voice_ = nullptr;
  float ratio_ = 1.0f;
};

// The engine as the class's CreateInstance makes it: not yet initialised,
// as the platform's.
class EngineAdapter final : public Engine {
 public:
  explicit EngineAdapter(AudioEngine& engine) : engine_(engine) {}

  MasteringVoiceAdapter* master() const { return master_; }

  // Answers only for the engine's interface and for Unknown, with the same pointer, adding one
  // reference each time.
  HRESULT __stdcall QueryInterface(const GUID& id, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(id == IID_IXAudio2) && !(id == kUnknownId)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<Engine*>(this);
    return S_OK;
  }
  // The count starts at 1 for the pointer that CreateInstance hands out. It is atomic, so
  // concurrent AddRef and Release calls count correctly.
  UINT32 __stdcall AddRef() override { return ++refs_; }
  UINT32 __stdcall Release() override {
    // The decremented value is taken once, because after delete this no member may be read.
    const UINT32 left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT __stdcall GetDeviceCount(UINT32* count) override { return engine_.GetDeviceCount(count); }
  // Only the output format's fields and the channel mask are copied, so the ids, names, role,
  // Samples and SubFormat come back zeroed.
  HRESULT __stdcall GetDeviceDetails(UINT32 index, DeviceDetails* details) override {
    if (details == nullptr) return E_INVALIDARG;
    XAUDIO2_DEVICE_DETAILS standIn{};
    if (const HRESULT result = engine_.GetDeviceDetails(index, &standIn); FAILED(result))
      return result;
    *details = DeviceDetails{};
    const WAVEFORMATEX& format = standIn.OutputFormat.Format;
    details->OutputFormat.Format = WaveFormat{
        format.wFormatTag,  format.nChannels,      format.nSamplesPerSec, format.nAvgBytesPerSec,
        format.nBlockAlign, format.wBitsPerSample, format.cbSize};
    details->OutputFormat.dwChannelMask = standIn.OutputFormat.dwChannelMask;
    return S_OK;
  }
  HRESULT __stdcall Initialize(UINT32 flags, UINT32 processor) override {
    return engine_.Initialize(flags, processor);
  }
  // Engine callbacks are refused, and unregistering accepts any pointer.
  HRESULT __stdcall RegisterForCallbacks(EngineCallback*) override { return E_NOTIMPL; }
  void __stdcall UnregisterForCallbacks(EngineCallback*) override {}
  HRESULT __stdcall CreateSourceVoice(SourceVoice** voice, const WaveFormat* format, UINT32 flags,
                                      float maxFrequencyRatio, VoiceCallback* callback,
                                      const VoiceSends* sends,
                                      const EffectChain* effects) override {
    // A null out pointer or format fails at once. From the next line on, every failure leaves
    // *voice null.
    if (voice == nullptr || format == nullptr) return E_INVALIDARG;
    *voice = nullptr;
    if (sends != nullptr || effects != nullptr) return E_NOTIMPL;
    // Field by field: the caller's record is packed, the stand-in's is not.
    const WAVEFORMATEX standInFormat{format->wFormatTag,     format->nChannels,
                                     format->nSamplesPerSec, format->nAvgBytesPerSec,
                                     format->nBlockAlign,    format->wBitsPerSample,
                                     format->cbSize};
    auto* adapter = new (std::nothrow) SourceVoiceAdapter(*this, standInFormat, callback);
    if (adapter == nullptr) return E_FAIL;
    IXAudio2SourceVoice* standIn = nullptr;
    const HRESULT result = engine_.CreateSourceVoice(
        &standIn, &standInFormat, flags, maxFrequencyRatio, adapter->bridge(), nullptr, nullptr);
    if (FAILED(result)) {
      // No voice is attached yet, so the adapter is freed directly instead of through
      // DestroyVoice.
      adapter->destroyUnattached();
      return result;
    }
    if (callback != nullptr) noteVoiceThread();
    adapter->attach(*standIn);
    *voice = adapter;
    return S_OK;
  }
  HRESULT __stdcall CreateSubmixVoice(Voice** voice, UINT32, UINT32, UINT32, UINT32,
                                      const VoiceSends*, const EffectChain*) override {
    if (voice != nullptr) *voice = nullptr;
    return E_NOTIMPL;
  }
  HRESULT __stdcall CreateMasteringVoice(MasteringVoice** voice, UINT32 channels, UINT32 sampleRate,
                                         UINT32 flags, UINT32 deviceIndex,
                                         const EffectChain* effects) override {
    if (voice == nullptr) return E_INVALIDARG;
    *voice = nullptr;
    if (effects != nullptr) return E_NOTIMPL;
    IXAudio2MasteringVoice* standIn = nullptr;
    const HRESULT result =
        engine_.CreateMasteringVoice(&standIn, channels, sampleRate, flags, deviceIndex, nullptr);
    if (FAILED(result)) return result;
    // master_ is passed as the adapter's slot, so the adapter's DestroyVoice clears this very
    // field.
    master_ = new (std::nothrow) MasteringVoiceAdapter(engine_, *standIn, master_);
    if (master_ == nullptr) {
      standIn->DestroyVoice();
      return E_FAIL;
    }
    *voice = master_;
    return S_OK;
  }
  // StartEngine, CommitChanges and the methods below succeed or return without doing anything.
  HRESULT __stdcall StartEngine() override { return S_OK; }
  void __stdcall StopEngine() override {}
  HRESULT __stdcall CommitChanges(UINT32) override { return S_OK; }
  void __stdcall GetPerformanceData(PerformanceData*) override {}
  void __stdcall SetDebugConfiguration(const DebugConfiguration*, void*) override {}

 private:
  ~EngineAdapter() { engine_.Release(); }

  AudioEngine& engine_;
  std::atomic<UINT32> refs_{1};
  // Null until CreateMasteringVoice succeeds, and null again once that voice is destroyed.
  MasteringVoiceAdapter* master_ = nullptr;
};

// Only the engine's mastering voice takes a voice's output.
HRESULT SourceVoiceAdapter::SetOutputMatrix(Voice* destination, UINT32 sourceChannels,
                                            UINT32 destinationChannels, const float* levels,
                                            UINT32 operationSet) {
  IXAudio2Voice* target = nullptr;
  // A null destination is passed on as null. Any other voice must be this engine's mastering
  // voice, which is mapped to its standIn(); a voice of another engine is refused with
  // E_INVALIDARG.
  if (destination != nullptr) {
    if (destination != engine_.master()) return E_INVALIDARG;
    target = &engine_.master()->standIn();
  }
  return voice_->SetOutputMatrix(target, sourceChannels, destinationChannels, levels, operationSet);
}

// The class's one factory; the library stays loaded for the life of the
// process, so it counts no references and no locks.
class EngineFactory final : public ClassFactory {
 public:
  // Hands out this object itself with no reference added, as the counts below are fixed.
  HRESULT __stdcall QueryInterface(const GUID& id, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(id == kClassFactoryId) && !(id == kUnknownId)) return E_NOINTERFACE;
    *object = static_cast<ClassFactory*>(this);
    return S_OK;
  }
  // Fixed counts that never reach zero, so no caller can free the static object.
  UINT32 __stdcall AddRef() override { return 2; }
  UINT32 __stdcall Release() override { return 1; }
  HRESULT __stdcall CreateInstance(Unknown* outer, const GUID& id, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // Aggregation is refused before the interface id is checked.
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    if (!(id == IID_IXAudio2) && !(id == kUnknownId)) return E_NOINTERFACE;
    auto* standIn = new (std::nothrow) AudioEngine();
    if (standIn == nullptr) return E_OUTOFMEMORY;
    auto* engine = new (std::nothrow) EngineAdapter(*standIn);
    if (engine == nullptr) {
      standIn->Release();
      return E_OUTOFMEMORY;
    }
    *object = static_cast<Engine*>(engine);
    return S_OK;
  }
  HRESULT __stdcall LockServer(WINBOOL) override { return S_OK; }
};

// Lives for the whole process, which matches DllCanUnloadNow always answering S_FALSE.
EngineFactory factory;

}  // namespace
}  // namespace xaudio2_host::v27

extern "C" {

// COM's entry to the in-process server: the factory of the engine's class.
__declspec(dllexport) HRESULT
    __stdcall DllGetClassObject(const GUID& classId, const GUID& id, void** object) {
  using namespace xaudio2_host::v27;
  // The out pointer is cleared first, so every failure below leaves it null. Only the engine's
  // class is served, and the factory's QueryInterface checks the interface id.
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!(classId == CLSID_XAudio2)) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(id, object);
}

// The stand-in host holds the library for the life of the process.
__declspec(dllexport) HRESULT __stdcall DllCanUnloadNow() { return S_FALSE; }

// The host's settings are passed on, with realTime turned from the int of the C boundary into a
// bool.
__declspec(dllexport) void QevStandInAudioConfigure(std::uint32_t sampleRate,
                                                    std::uint32_t channels, int realTime) {
  xaudio2_host::configure({sampleRate, channels, realTime != 0});
}

__declspec(dllexport) int QevStandInAudioPump(std::uint64_t frames) {
  // Returns 1 when pump returns true and 0 otherwise, an int for callers across the C boundary.
  return xaudio2_host::pump(frames) ? 1 : 0;
}

// A null sink clears the output. Otherwise the C function and its context are captured, and each
// block reaches sink as context, then samples, frames, channels and rate.
__declspec(dllexport) void QevStandInAudioSetOutputSink(QevStandInAudioSink sink, void* context) {
  if (sink == nullptr) {
    xaudio2_host::setOutputSink(nullptr);
    return;
  }
  xaudio2_host::setOutputSink(
      [sink, context](const float* samples, std::size_t frames, std::uint32_t channels,
                      std::uint32_t rate) { sink(context, samples, frames, channels, rate); });
}

}  // extern "C"
