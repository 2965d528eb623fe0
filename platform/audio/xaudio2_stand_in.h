// The stand-in's audio engine interface, in the shape of the platform's: an engine
// object, one mastering voice (the device output) and source voices fed with
// PCM buffers, with a callback interface the engine calls on its own audio
// thread. The stand-in behind it mixes for real; audio_host.h controls it.
#pragma once

#include "platform/audio/com.h"

// The engine's class and interface (the generation that carries device
// enumeration and Initialize).
inline constexpr GUID CLSID_XAudio2 = {
    0x3eda9b49, 0x2085, 0x498b, {0x9b, 0xb2, 0x39, 0xa6, 0x77, 0x84, 0x93, 0xde}};
inline constexpr GUID IID_IXAudio2 = {
    0x8bcf1f58, 0x9fe7, 0x4583, {0x8a, 0xc6, 0xe2, 0xad, 0xc4, 0x65, 0xc8, 0xbb}};

constexpr UINT32 XAUDIO2_ANY_PROCESSOR = 0xFFFFFFFFu;
constexpr UINT32 XAUDIO2_DEFAULT_CHANNELS = 0;
constexpr UINT32 XAUDIO2_DEFAULT_SAMPLERATE = 0;
constexpr UINT32 XAUDIO2_COMMIT_NOW = 0;
constexpr UINT32 XAUDIO2_END_OF_STREAM = 0x40;
constexpr UINT32 XAUDIO2_MAX_BUFFER_BYTES = 0x80000000u;
constexpr float XAUDIO2_MAX_VOLUME_LEVEL = 16777216.0f;
constexpr float XAUDIO2_MIN_FREQ_RATIO = 1.0f / 1024.0f;
constexpr float XAUDIO2_MAX_FREQ_RATIO = 1024.0f;
constexpr HRESULT XAUDIO2_E_INVALID_CALL = static_cast<HRESULT>(0x88960001u);
constexpr HRESULT XAUDIO2_E_DEVICE_INVALIDATED = static_cast<HRESULT>(0x88960004u);

constexpr WORD WAVE_FORMAT_PCM = 1;

struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};

struct WAVEFORMATEXTENSIBLE {
  WAVEFORMATEX Format;
  DWORD dwChannelMask;
};

constexpr DWORD SPEAKER_FRONT_LEFT = 0x1;
constexpr DWORD SPEAKER_FRONT_RIGHT = 0x2;
constexpr DWORD SPEAKER_FRONT_CENTER = 0x4;

struct XAUDIO2_DEVICE_DETAILS {
  WAVEFORMATEXTENSIBLE OutputFormat;
};

struct XAUDIO2_BUFFER {
  UINT32 Flags;
  UINT32 AudioBytes;
  const BYTE* pAudioData;
  void* pContext;
};

struct XAUDIO2_BUFFER_WMA;

struct XAUDIO2_VOICE_STATE {
  void* pCurrentBufferContext;
  UINT32 BuffersQueued;
  UINT64 SamplesPlayed;
};

struct XAUDIO2_VOICE_SENDS;
struct XAUDIO2_EFFECT_CHAIN;

// Called on the engine's audio thread. A voice's callbacks never run after
// its DestroyVoice has returned.
struct IXAudio2VoiceCallback {
  virtual void OnVoiceProcessingPassStart(UINT32 bytesRequired) = 0;
  virtual void OnVoiceProcessingPassEnd() = 0;
  virtual void OnStreamEnd() = 0;
  virtual void OnBufferStart(void* bufferContext) = 0;
  virtual void OnBufferEnd(void* bufferContext) = 0;
  virtual void OnLoopEnd(void* bufferContext) = 0;
  virtual void OnVoiceError(void* bufferContext, HRESULT error) = 0;

 protected:
  ~IXAudio2VoiceCallback() = default;
};

struct IXAudio2Voice {
  virtual HRESULT SetVolume(float volume, UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual void GetVolume(float* volume) = 0;
  // Level of source channel s into destination channel d at
  // levels[sourceChannels * d + s]. A null destination means the master.
  virtual HRESULT SetOutputMatrix(IXAudio2Voice* destination, UINT32 sourceChannels,
                                  UINT32 destinationChannels, const float* levels,
                                  UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  // Waits for a callback of this voice in progress; none comes afterwards.
  virtual void DestroyVoice() = 0;

 protected:
  ~IXAudio2Voice() = default;
};

struct IXAudio2SourceVoice : IXAudio2Voice {
  virtual HRESULT Start(UINT32 flags = 0, UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual HRESULT Stop(UINT32 flags = 0, UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;
  virtual HRESULT SubmitSourceBuffer(const XAUDIO2_BUFFER* buffer,
                                     const XAUDIO2_BUFFER_WMA* wma = nullptr) = 0;
  virtual HRESULT FlushSourceBuffers() = 0;
  virtual void GetState(XAUDIO2_VOICE_STATE* state) = 0;
  virtual HRESULT SetFrequencyRatio(float ratio, UINT32 operationSet = XAUDIO2_COMMIT_NOW) = 0;

 protected:
  ~IXAudio2SourceVoice() = default;
};

struct IXAudio2MasteringVoice : IXAudio2Voice {
 protected:
  ~IXAudio2MasteringVoice() = default;
};

struct IXAudio2 {
  virtual UINT32 AddRef() = 0;
  virtual UINT32 Release() = 0;
  virtual HRESULT GetDeviceCount(UINT32* count) = 0;
  virtual HRESULT GetDeviceDetails(UINT32 index, XAUDIO2_DEVICE_DETAILS* details) = 0;
  virtual HRESULT Initialize(UINT32 flags = 0, UINT32 processor = XAUDIO2_ANY_PROCESSOR) = 0;
  virtual HRESULT CreateSourceVoice(IXAudio2SourceVoice** voice, const WAVEFORMATEX* format,
                                    UINT32 flags = 0, float maxFrequencyRatio = 2.0f,
                                    IXAudio2VoiceCallback* callback = nullptr,
                                    const XAUDIO2_VOICE_SENDS* sends = nullptr,
                                    const XAUDIO2_EFFECT_CHAIN* effects = nullptr) = 0;
  virtual HRESULT CreateMasteringVoice(IXAudio2MasteringVoice** voice,
                                       UINT32 inputChannels = XAUDIO2_DEFAULT_CHANNELS,
                                       UINT32 inputSampleRate = XAUDIO2_DEFAULT_SAMPLERATE,
                                       UINT32 flags = 0, UINT32 deviceIndex = 0,
                                       const XAUDIO2_EFFECT_CHAIN* effects = nullptr) = 0;

 protected:
  ~IXAudio2() = default;
};
