// XAudio2 2.7 (the DirectX runtime's engine, created through COM) as the
// module's Windows build calls it, declared by hand: the compiler's own
// header describes a later generation, whose engine has no device
// enumeration and no Initialize, and whose voices lay out their methods
// differently. Records are tightly packed, as the platform builds them.
#pragma once

#include <windows.h>
// windows.h first: the wave formats rely on its types.
#include <mmreg.h>
#include <objbase.h>

// The engine's class, registered to xaudio2_7.dll, and its interface.
inline constexpr GUID CLSID_XAudio2 = {
    0x3eda9b49, 0x2085, 0x498b, {0x9b, 0xb2, 0x39, 0xa6, 0x77, 0x84, 0x93, 0xde}};
// The id that CreateInstance and QueryInterface accept for the engine, alongside Unknown's.
inline constexpr GUID IID_IXAudio2 = {
    0x8bcf1f58, 0x9fe7, 0x4583, {0x8a, 0xc6, 0xe2, 0xad, 0xc4, 0x65, 0xc8, 0xbb}};

using XAUDIO2_PROCESSOR = UINT32;
// Initialize's default processor argument.
constexpr XAUDIO2_PROCESSOR XAUDIO2_ANY_PROCESSOR = 0xFFFFFFFFu;
// Zero, CreateMasteringVoice's default channel count and sample rate.
constexpr UINT32 XAUDIO2_DEFAULT_CHANNELS = 0;
constexpr UINT32 XAUDIO2_DEFAULT_SAMPLERATE = 0;
// Operation set zero is the default of every operationSet argument below; a change made with it is
// not held for a later CommitChanges.
constexpr UINT32 XAUDIO2_COMMIT_NOW = 0;
// A buffer flag, set on the last buffer submitted to a voice.
constexpr UINT32 XAUDIO2_END_OF_STREAM = 0x40;

#pragma pack(push, 1)

// No enumerators are named; the role travels as a plain 32-bit value and keeps 4 bytes under the
// pack.
enum XAUDIO2_DEVICE_ROLE : UINT32 {};

// WCHAR is 16-bit on Windows, so each name takes 512 bytes; with the 4-byte role and the 40-byte
// WAVEFORMATEXTENSIBLE the record is 1068 bytes, asserted below.
struct XAUDIO2_DEVICE_DETAILS {
  WCHAR DeviceID[256];
  WCHAR DisplayName[256];
  XAUDIO2_DEVICE_ROLE Role;
  WAVEFORMATEXTENSIBLE OutputFormat;
};

// Filled by GetVoiceDetails: flags, channel count, then sample rate.
struct XAUDIO2_VOICE_DETAILS {
  UINT32 CreationFlags;
  UINT32 InputChannels;
  UINT32 InputSampleRate;
};

struct XAUDIO2_BUFFER {
  UINT32 Flags;
  UINT32 AudioBytes;
  const BYTE* pAudioData;
  UINT32 PlayBegin;
  UINT32 PlayLength;
  UINT32 LoopBegin;
  UINT32 LoopLength;
  UINT32 LoopCount;
  void* pContext;
};

// At 48000 samples a second, a 32-bit count would wrap after 2^32 / 48000 ≈ 89478 seconds, about
// 25 hours; the 64-bit count does not.
struct XAUDIO2_VOICE_STATE {
  void* pCurrentBufferContext;
  UINT32 BuffersQueued;
  UINT64 SamplesPlayed;
};

#pragma pack(pop)

// On 64-bit the buffer is 28 + 16 = 44 bytes and the state 12 + 8 = 20; the same checks guard the
// layout copies.
static_assert(sizeof(XAUDIO2_DEVICE_DETAILS) == 1068);
static_assert(sizeof(XAUDIO2_BUFFER) == 28 + 2 * sizeof(void*));
static_assert(sizeof(XAUDIO2_VOICE_STATE) == 12 + sizeof(void*));

// Passed on as pointers only: the module uses no buffers of compressed
// audio, sends, effects, filters, engine callbacks or statistics.
struct XAUDIO2_BUFFER_WMA;
struct XAUDIO2_VOICE_SENDS;
struct XAUDIO2_EFFECT_CHAIN;
struct XAUDIO2_FILTER_PARAMETERS;
struct XAUDIO2_PERFORMANCE_DATA;
struct XAUDIO2_DEBUG_CONFIGURATION;
// Named only by RegisterForCallbacks and UnregisterForCallbacks.
struct IXAudio2EngineCallback;

// Called on the engine's audio thread.
struct IXAudio2VoiceCallback {
  // Seven slots, with no IUnknown base. Because these run on the audio thread, any state they
  // share with other threads needs its own synchronisation.
  virtual void STDMETHODCALLTYPE OnVoiceProcessingPassStart(UINT32 bytesRequired) = 0;
  virtual void STDMETHODCALLTYPE OnVoiceProcessingPassEnd() = 0;
  // Comes after the voice finishes a buffer that was submitted with XAUDIO2_END_OF_STREAM.
  virtual void STDMETHODCALLTYPE OnStreamEnd() = 0;
  // bufferContext is the pContext of the buffer concerned, passed back unchanged.
  virtual void STDMETHODCALLTYPE OnBufferStart(void* bufferContext) = 0;
  virtual void STDMETHODCALLTYPE OnBufferEnd(void* bufferContext) = 0;
  virtual void STDMETHODCALLTYPE OnLoopEnd(void* bufferContext) = 0;
  virtual void STDMETHODCALLTYPE OnVoiceError(void* bufferContext, HRESULT error) = 0;

 protected:
  ~IXAudio2VoiceCallback() = default;
};

// No IUnknown base: voices have no reference count and end with DestroyVoice, after which the
// pointer must not be used.
struct IXAudio2Voice {
  virtual void STDMETHODCALLTYPE GetVoiceDetails(XAUDIO2_VOICE_DETAILS* details) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOutputVoices(const XAUDIO2_VOICE_SENDS* sends) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEffectChain(const XAUDIO2_EFFECT_CHAIN* chain) = 0;
  // Default arguments exist only at the call site and change no slot, so callers may leave out
  // operationSet.
  virtual HRESULT STDMETHODCALLTYPE EnableEffect(UINT32 index,
                                                 UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual HRESULT STDMETHODCALLTYPE DisableEffect(UINT32 index,
                                                  UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual void STDMETHODCALLTYPE GetEffectState(UINT32 index, BOOL* enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  SetEffectParameters(UINT32 index, const void* parameters, UINT32 size,
                      UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEffectParameters(UINT32 index, void* parameters,
                                                        UINT32 size) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFilterParameters(
      const XAUDIO2_FILTER_PARAMETERS* parameters, UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual void STDMETHODCALLTYPE GetFilterParameters(XAUDIO2_FILTER_PARAMETERS* parameters) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  SetOutputFilterParameters(IXAudio2Voice* destination, const XAUDIO2_FILTER_PARAMETERS* parameters,
                            UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual void STDMETHODCALLTYPE
  GetOutputFilterParameters(IXAudio2Voice* destination, XAUDIO2_FILTER_PARAMETERS* parameters) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVolume(float volume,
                                              UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual void STDMETHODCALLTYPE GetVolume(float* volume) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetChannelVolumes(UINT32 channels, const float* volumes,
                                                      UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual void STDMETHODCALLTYPE GetChannelVolumes(UINT32 channels, float* volumes) = 0;
  // Level of source channel s into destination channel d at
  // levels[sourceChannels * d + s].
  virtual HRESULT STDMETHODCALLTYPE SetOutputMatrix(IXAudio2Voice* destination,
                                                    UINT32 sourceChannels,
                                                    UINT32 destinationChannels, const float* levels,
                                                    UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual void STDMETHODCALLTYPE GetOutputMatrix(IXAudio2Voice* destination, UINT32 sourceChannels,
                                                 UINT32 destinationChannels, float* levels) = 0;
  virtual void STDMETHODCALLTYPE DestroyVoice() = 0;

 protected:
  ~IXAudio2Voice() = default;
};

// The ten slots after the base voice's nineteen must keep this order.
struct IXAudio2SourceVoice : IXAudio2Voice {
  virtual HRESULT STDMETHODCALLTYPE Start(UINT32 flags = 0,
                                          UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual HRESULT STDMETHODCALLTYPE Stop(UINT32 flags = 0,
                                         UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual HRESULT STDMETHODCALLTYPE SubmitSourceBuffer(const XAUDIO2_BUFFER* buffer,
                                                       const XAUDIO2_BUFFER_WMA* wma = nullptr) = 0;
  virtual HRESULT STDMETHODCALLTYPE FlushSourceBuffers() = 0;
  virtual HRESULT STDMETHODCALLTYPE Discontinuity() = 0;
  virtual HRESULT STDMETHODCALLTYPE ExitLoop(UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual void STDMETHODCALLTYPE GetState(XAUDIO2_VOICE_STATE* state) = 0;
  // Bounded by the maxFrequencyRatio given to CreateSourceVoice.
  virtual HRESULT STDMETHODCALLTYPE SetFrequencyRatio(float ratio,
                                                      UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual void STDMETHODCALLTYPE GetFrequencyRatio(float* ratio) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSourceSampleRate(UINT32 sampleRate) = 0;

 protected:
  ~IXAudio2SourceVoice() = default;
};

struct IXAudio2SubmixVoice : IXAudio2Voice {
 protected:
  ~IXAudio2SubmixVoice() = default;
};

// Source voices name this voice as SetOutputMatrix's destination.
struct IXAudio2MasteringVoice : IXAudio2Voice {
 protected:
  ~IXAudio2MasteringVoice() = default;
};

// Built on windows.h's IUnknown, so its first three slots are QueryInterface, AddRef and Release,
// as in xaudio2_host::v27::Engine.
struct IXAudio2 : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetDeviceCount(UINT32* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDeviceDetails(UINT32 index,
                                                     XAUDIO2_DEVICE_DETAILS* details) = 0;
  // CoCreateInstance hands out an engine that is not yet initialised, so this call comes before
  // any voice is created.
  virtual HRESULT STDMETHODCALLTYPE
  Initialize(UINT32 flags = 0, XAUDIO2_PROCESSOR processor = XAUDIO2_ANY_PROCESSOR) = 0;
  virtual HRESULT STDMETHODCALLTYPE RegisterForCallbacks(IXAudio2EngineCallback* callback) = 0;
  virtual void STDMETHODCALLTYPE UnregisterForCallbacks(IXAudio2EngineCallback* callback) = 0;
  // maxFrequencyRatio defaults to 2.0 and is the upper bound for SetFrequencyRatio on the new
  // voice.
  virtual HRESULT STDMETHODCALLTYPE
  CreateSourceVoice(IXAudio2SourceVoice** voice, const WAVEFORMATEX* format, UINT32 flags = 0,
                    float maxFrequencyRatio = 2.0f, IXAudio2VoiceCallback* callback = nullptr,
                    const XAUDIO2_VOICE_SENDS* sends = nullptr,
                    const XAUDIO2_EFFECT_CHAIN* effects = nullptr) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateSubmixVoice(
      IXAudio2SubmixVoice** voice, UINT32 channels, UINT32 sampleRate, UINT32 flags = 0,
      UINT32 processingStage = 0, const XAUDIO2_VOICE_SENDS* sends = nullptr,
      const XAUDIO2_EFFECT_CHAIN* effects = nullptr) = 0;
  // deviceIndex picks one of the devices counted by GetDeviceCount, where 0 is the first and the
  // default.
  virtual HRESULT STDMETHODCALLTYPE CreateMasteringVoice(
      IXAudio2MasteringVoice** voice, UINT32 inputChannels = XAUDIO2_DEFAULT_CHANNELS,
      UINT32 inputSampleRate = XAUDIO2_DEFAULT_SAMPLERATE, UINT32 flags = 0, UINT32 deviceIndex = 0,
      const XAUDIO2_EFFECT_CHAIN* effects = nullptr) = 0;
  virtual HRESULT STDMETHODCALLTYPE StartEngine() = 0;
  virtual void STDMETHODCALLTYPE StopEngine() = 0;
  virtual HRESULT STDMETHODCALLTYPE CommitChanges(UINT32 operationSet) = 0;
  virtual void STDMETHODCALLTYPE GetPerformanceData(XAUDIO2_PERFORMANCE_DATA* data) = 0;
  virtual void STDMETHODCALLTYPE SetDebugConfiguration(
      const XAUDIO2_DEBUG_CONFIGURATION* configuration, void* reserved = nullptr) = 0;

 protected:
  ~IXAudio2() = default;
};
