// The platform's XAudio2 2.7 interfaces as a module built for them calls
// them: the same methods in the same order, in the platform's calling
// convention for its objects, and the records tightly packed. The stand-in's
// Windows library (xaudio2_7_stand_in.cpp) offers its engine through these,
// and its class factory through COM's. They have names of their own, as that
// library's other files already define the stand-in's interfaces under the
// platform's names.
#pragma once

#include <cstdint>

#include "platform/audio/xaudio2_stand_in.h"

namespace xaudio2_host::v27 {

using WINBOOL = int;

// Records the stand-in takes no part in: passed through as pointers only.
struct VoiceSends;
struct EffectChain;
struct FilterParameters;
struct BufferWma;
struct PerformanceData;
struct DebugConfiguration;
struct EngineCallback;

#pragma pack(push, 1)

// 2+2+4+4+2+2+2 = 18 bytes under the pack. Natural alignment would usually pad it to 20, and the
// module's reads of the fields after it would then land in the wrong place.
struct WaveFormat {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};

// 40 bytes: the 18-byte WaveFormat, the 2-byte Samples, the 4-byte channel mask and a 16-byte
// GUID, with no gaps between them.
struct WaveFormatExtensible {
  WaveFormat Format;
  WORD Samples;
  DWORD dwChannelMask;
  GUID SubFormat;
};

// The names are 16-bit units, so 256 of them take 512 bytes each. With the 4-byte role and the
// 40-byte format, the total is 512 + 512 + 4 + 40 = 1068, which is checked below.
struct DeviceDetails {
  std::uint16_t DeviceID[256];
  std::uint16_t DisplayName[256];
  UINT32 Role;
  WaveFormatExtensible OutputFormat;
};

// Twelve bytes, in the order GetVoiceDetails fills them: creation flags, then channel count, then
// sample rate.
struct VoiceDetails {
  UINT32 CreationFlags;
  UINT32 InputChannels;
  UINT32 InputSampleRate;
};

// Seven 32-bit fields and two pointers. On 64-bit, PlayBegin through LoopCount end at offset 36,
// and the pack keeps pContext there; natural alignment would move it to 40. The total is 28 + 16 =
// 44 bytes.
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

// The pack puts SamplesPlayed right after BuffersQueued, so the record is 4 + 4 + 8 = 16 bytes on
// 32-bit and 8 + 4 + 8 = 20 on 64-bit.
struct VoiceState {
  void* pCurrentBufferContext;
  UINT32 BuffersQueued;
  UINT64 SamplesPlayed;
};

#pragma pack(pop)

// A change to a field type or to the packing fails to compile here, instead of silently misreading
// the module's records.
static_assert(sizeof(WaveFormat) == 18);
static_assert(sizeof(DeviceDetails) == 1068);
static_assert(sizeof(Buffer) == 28 + 2 * sizeof(void*));
static_assert(sizeof(VoiceState) == 12 + sizeof(void*));

// The engine's class and interface ids are the stand-in's own
// (CLSID_XAudio2, IID_IXAudio2); COM's own interfaces:
inline constexpr GUID kUnknownId = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// QueryInterface checks requested ids against these two and against the engine's own id.
inline constexpr GUID kClassFactoryId = {
    0x00000001, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Only the slot order and __stdcall matter, because the module calls through the table by
// position. No method here or in the interfaces below may be added, removed or moved.
struct Unknown {
  virtual HRESULT __stdcall QueryInterface(const GUID& id, void** object) = 0;
  virtual UINT32 __stdcall AddRef() = 0;
  virtual UINT32 __stdcall Release() = 0;

 protected:
  // Protected, non-virtual destructors add no table entry, so QueryInterface stays the first slot;
  // objects end through Release or DestroyVoice instead.
  ~Unknown() = default;
};

// After Unknown's three slots come CreateInstance and then LockServer, the order of COM's class
// factory.
struct ClassFactory : Unknown {
  virtual HRESULT __stdcall CreateInstance(Unknown* outer, const GUID& id, void** object) = 0;
  virtual HRESULT __stdcall LockServer(WINBOOL lock) = 0;

 protected:
  ~ClassFactory() = default;
};

// The callback has no Unknown base, so its table starts directly with OnVoiceProcessingPassStart
// and holds seven slots.
struct VoiceCallback {
  virtual void __stdcall OnVoiceProcessingPassStart(UINT32 bytesRequired) = 0;
  virtual void __stdcall OnVoiceProcessingPassEnd() = 0;
  virtual void __stdcall OnStreamEnd() = 0;
  virtual void __stdcall OnBufferStart(void* context) = 0;
  virtual void __stdcall OnBufferEnd(void* context) = 0;
  virtual void __stdcall OnLoopEnd(void* context) = 0;
  virtual void __stdcall OnVoiceError(void* context, HRESULT error) = 0;

 protected:
  ~VoiceCallback() = default;
};

// Voice has no Unknown base either. Its nineteen slots end with DestroyVoice, and the source
// voice's slots continue after it.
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
  // levels holds sourceChannels * destinationChannels floats.
  virtual HRESULT __stdcall SetOutputMatrix(Voice* destination, UINT32 sourceChannels,
                                            UINT32 destinationChannels, const float* levels,
                                            UINT32 operationSet) = 0;
  virtual void __stdcall GetOutputMatrix(Voice* destination, UINT32 sourceChannels,
                                         UINT32 destinationChannels, float* levels) = 0;
  virtual void __stdcall DestroyVoice() = 0;

 protected:
  ~Voice() = default;
};

// Ten slots follow Voice's nineteen, so Start is the twentieth.
struct SourceVoice : Voice {
  virtual HRESULT __stdcall Start(UINT32 flags, UINT32 operationSet) = 0;
  virtual HRESULT __stdcall Stop(UINT32 flags, UINT32 operationSet) = 0;
  virtual HRESULT __stdcall SubmitSourceBuffer(const Buffer* buffer, const BufferWma* wma) = 0;
  virtual HRESULT __stdcall FlushSourceBuffers() = 0;
  virtual HRESULT __stdcall Discontinuity() = 0;
  virtual HRESULT __stdcall ExitLoop(UINT32 operationSet) = 0;
  virtual void __stdcall GetState(VoiceState* state) = 0;
  virtual HRESULT __stdcall SetFrequencyRatio(float ratio, UINT32 operationSet) = 0;
  virtual void __stdcall GetFrequencyRatio(float* ratio) = 0;
  virtual HRESULT __stdcall SetSourceSampleRate(UINT32 sampleRate) = 0;

 protected:
  ~SourceVoice() = default;
};

// Adds no slots: the table is Voice's alone.
struct MasteringVoice : Voice {
 protected:
  ~MasteringVoice() = default;
};

// After Unknown's three slots come GetDeviceCount, GetDeviceDetails and Initialize, which the
// later generation's engine does not have.
struct Engine : Unknown {
  virtual HRESULT __stdcall GetDeviceCount(UINT32* count) = 0;
  virtual HRESULT __stdcall GetDeviceDetails(UINT32 index, DeviceDetails* details) = 0;
  virtual HRESULT __stdcall Initialize(UINT32 flags, UINT32 processor) = 0;
  virtual HRESULT __stdcall RegisterForCallbacks(EngineCallback* callback) = 0;
  virtual void __stdcall UnregisterForCallbacks(EngineCallback* callback) = 0;
  virtual HRESULT __stdcall CreateSourceVoice(SourceVoice** voice, const WaveFormat* format,
                                              UINT32 flags, float maxFrequencyRatio,
                                              VoiceCallback* callback, const VoiceSends* sends,
                                              const EffectChain* effects) = 0;
  virtual HRESULT __stdcall CreateSubmixVoice(Voice** voice, UINT32 channels, UINT32 sampleRate,
                                              UINT32 flags, UINT32 stage, const VoiceSends* sends,
                                              const EffectChain* effects) = 0;
  virtual HRESULT __stdcall CreateMasteringVoice(MasteringVoice** voice, UINT32 channels,
                                                 UINT32 sampleRate, UINT32 flags,
                                                 UINT32 deviceIndex,
                                                 const EffectChain* effects) = 0;
  virtual HRESULT __stdcall StartEngine() = 0;
  virtual void __stdcall StopEngine() = 0;
  virtual HRESULT __stdcall CommitChanges(UINT32 operationSet) = 0;
  virtual void __stdcall GetPerformanceData(PerformanceData* data) = 0;
  virtual void __stdcall SetDebugConfiguration(const DebugConfiguration* configuration,
                                               void* reserved) = 0;

 protected:
  ~Engine() = default;
};

}  // namespace xaudio2_host::v27
