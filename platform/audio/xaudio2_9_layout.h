// The platform's XAudio2 2.9 interfaces as a module compiled against the
// system headers calls them: the same methods in the same order, in the
// platform's calling convention for its objects. The stand-in's Windows
// library (xaudio2_9_stand_in.cpp) offers its engine through these. They
// have names of their own, as that library's other files already define the
// stand-in's interfaces under the platform's names.
#pragma once

#include "platform/audio/xaudio2_stand_in.h"

namespace xaudio2_host::v29 {

using WINBOOL = int;
using LPCWSTR = const wchar_t*;

// Records the stand-in takes no part in: passed through as pointers only.
struct VoiceSends;
struct EffectChain;
struct FilterParameters;
struct BufferWma;
struct PerformanceData;
struct DebugConfiguration;
struct EngineCallback;

// Filled in through the caller's pointer by Voice::GetVoiceDetails, so the field order and 32-bit
// widths must stay exactly as written.
struct VoiceDetails {
  UINT32 CreationFlags;
  UINT32 ActiveFlags;
  UINT32 InputChannels;
  UINT32 InputSampleRate;
};

// Unlike XAUDIO2_BUFFER, this record has play-range and loop fields between pAudioData and
// pContext. The two records therefore cannot be cast into each other; only Flags, AudioBytes,
// pAudioData and pContext correspond, by name.
struct Buffer {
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

// The engine's interface id.
inline constexpr GUID kEngineId = {
    0x2b02e3cf, 0x2e0b, 0x4ec3, {0xbe, 0x45, 0x1b, 0x2a, 0x3f, 0xe7, 0x21, 0x0d}};
inline constexpr GUID kUnknownId = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The engine calls these seven slots in this order. Apart from __stdcall, they match
// IXAudio2VoiceCallback, but on 32-bit builds that convention changes who pops the arguments, so
// one object cannot serve as both.
struct VoiceCallback {
  virtual void __stdcall OnVoiceProcessingPassStart(UINT32 bytesRequired) = 0;
  virtual void __stdcall OnVoiceProcessingPassEnd() = 0;
  virtual void __stdcall OnStreamEnd() = 0;
  virtual void __stdcall OnBufferStart(void* context) = 0;
  virtual void __stdcall OnBufferEnd(void* context) = 0;
  virtual void __stdcall OnLoopEnd(void* context) = 0;
  virtual void __stdcall OnVoiceError(void* context, HRESULT error) = 0;

 protected:
  // Non-virtual, so no destructor slot enters the table. Protected, so the engine can never delete
  // a callback through this pointer.
  ~VoiceCallback() = default;
};

// Callers reach each method by its slot position, so every method is listed, used or not. Removing
// or reordering one shifts every later slot, including those of the derived interfaces.
struct Voice {
  virtual void __stdcall GetVoiceDetails(VoiceDetails* details) = 0;
  virtual HRESULT __stdcall SetOutputVoices(const VoiceSends* sends) = 0;
  virtual HRESULT __stdcall SetEffectChain(const EffectChain* chain) = 0;
  virtual HRESULT __stdcall EnableEffect(UINT32 index, UINT32 operationSet) = 0;
  virtual HRESULT __stdcall DisableEffect(UINT32 index, UINT32 operationSet) = 0;
  virtual void __stdcall GetEffectState(UINT32 index, WINBOOL* enabled) = 0;
  virtual HRESULT __stdcall SetEffectParameters(UINT32 index, const void* parameters, UINT32 size,
                                                UINT32 operationSet) = 0;
  virtual HRESULT __stdcall GetEffectParameters(UINT32 index, void* parameters, UINT32 size) = 0;
  virtual HRESULT __stdcall SetFilterParameters(const FilterParameters* parameters,
                                                UINT32 operationSet) = 0;
  virtual void __stdcall GetFilterParameters(FilterParameters* parameters) = 0;
  virtual HRESULT __stdcall SetOutputFilterParameters(Voice* destination,
                                                      const FilterParameters* parameters,
                                                      UINT32 operationSet) = 0;
  virtual void __stdcall GetOutputFilterParameters(Voice* destination,
                                                   FilterParameters* parameters) = 0;
  virtual HRESULT __stdcall SetVolume(float volume, UINT32 operationSet) = 0;
  virtual void __stdcall GetVolume(float* volume) = 0;
  virtual HRESULT __stdcall SetChannelVolumes(UINT32 channels, const float* volumes,
                                              UINT32 operationSet) = 0;
  virtual void __stdcall GetChannelVolumes(UINT32 channels, float* volumes) = 0;
  virtual HRESULT __stdcall SetOutputMatrix(Voice* destination, UINT32 sourceChannels,
                                            UINT32 destinationChannels, const float* levels,
                                            UINT32 operationSet) = 0;
  virtual void __stdcall GetOutputMatrix(Voice* destination, UINT32 sourceChannels,
                                         UINT32 destinationChannels, float* levels) = 0;
  // The nineteenth and last base slot (index 18). The methods of SourceVoice and MasteringVoice
  // continue the table from index 19.
  virtual void __stdcall DestroyVoice() = 0;

 protected:
  // A virtual destructor would add table slots and shift every later method. Being protected, it
  // sends disposal through DestroyVoice.
  ~Voice() = default;
};

// Start occupies slot 19, directly after DestroyVoice.
struct SourceVoice : Voice {
  virtual HRESULT __stdcall Start(UINT32 flags, UINT32 operationSet) = 0;
  virtual HRESULT __stdcall Stop(UINT32 flags, UINT32 operationSet) = 0;
  // Takes this file's Buffer, not XAUDIO2_BUFFER, and passes the WMA record through as an opaque
  // pointer.
  virtual HRESULT __stdcall SubmitSourceBuffer(const Buffer* buffer, const BufferWma* wma) = 0;
  virtual HRESULT __stdcall FlushSourceBuffers() = 0;
  virtual HRESULT __stdcall Discontinuity() = 0;
  virtual HRESULT __stdcall ExitLoop(UINT32 operationSet) = 0;
  // Unlike IXAudio2SourceVoice::GetState, this one carries a flags argument.
  virtual void __stdcall GetState(XAUDIO2_VOICE_STATE* state, UINT32 flags) = 0;
  virtual HRESULT __stdcall SetFrequencyRatio(float ratio, UINT32 operationSet) = 0;
  virtual void __stdcall GetFrequencyRatio(float* ratio) = 0;
  virtual HRESULT __stdcall SetSourceSampleRate(UINT32 sampleRate) = 0;

 protected:
  ~SourceVoice() = default;
};

struct MasteringVoice : Voice {
  // MasteringVoice's only addition, at slot 19.
  virtual void __stdcall GetChannelMask(DWORD* mask) = 0;

 protected:
  ~MasteringVoice() = default;
};

// Reference counting occupies slots 0 to 2, and RegisterForCallbacks is slot 3. Unlike IXAudio2,
// there is no GetDeviceCount, GetDeviceDetails or Initialize.
struct Engine {
  // The id is taken by reference, which reaches the callee as a pointer, as in the system headers.
  virtual HRESULT __stdcall QueryInterface(const GUID& id, void** object) = 0;
  virtual UINT32 __stdcall AddRef() = 0;
  virtual UINT32 __stdcall Release() = 0;
  virtual HRESULT __stdcall RegisterForCallbacks(EngineCallback* callback) = 0;
  virtual void __stdcall UnregisterForCallbacks(EngineCallback* callback) = 0;
  virtual HRESULT __stdcall CreateSourceVoice(SourceVoice** voice, const WAVEFORMATEX* format,
                                              UINT32 flags, float maxFrequencyRatio,
                                              VoiceCallback* callback, const VoiceSends* sends,
                                              const EffectChain* effects) = 0;
  virtual HRESULT __stdcall CreateSubmixVoice(Voice** voice, UINT32 channels, UINT32 sampleRate,
                                              UINT32 flags, UINT32 stage, const VoiceSends* sends,
                                              const EffectChain* effects) = 0;
  // The device is chosen by an id string and a stream category, where IXAudio2 takes a device
  // index.
  virtual HRESULT __stdcall CreateMasteringVoice(MasteringVoice** voice, UINT32 channels,
                                                 UINT32 sampleRate, UINT32 flags, LPCWSTR deviceId,
                                                 const EffectChain* effects,
                                                 int streamCategory) = 0;
  virtual HRESULT __stdcall StartEngine() = 0;
  virtual void __stdcall StopEngine() = 0;
  virtual HRESULT __stdcall CommitChanges(UINT32 operationSet) = 0;
  virtual void __stdcall GetPerformanceData(PerformanceData* data) = 0;
  virtual void __stdcall SetDebugConfiguration(const DebugConfiguration* configuration,
                                               void* reserved) = 0;

 protected:
  // Lifetime goes through AddRef and Release; the same slot reasoning as Voice's destructor
  // applies.
  ~Engine() = default;
};

}  // namespace xaudio2_host::v29
