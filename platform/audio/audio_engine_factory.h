// Creating the audio engine and learning its output's speaker layout: the
// stand-in creates its engine through COM by class id and describes its
// device; the platform's XAudio2 has a creation function and describes the
// mastering voice instead.
#pragma once

#include "platform/audio/xaudio2.h"

namespace qev::audio {

// A new engine, ready for its mastering voice; null when there is no audio
// engine on this system. The caller releases it.
IXAudio2* createAudioEngine();

struct OutputLayout {
  DWORD channelMask = 0;
  UINT32 channels = 0;
};

// The speaker mask and channel count of the output the mastering voice
// plays to.
OutputLayout outputLayout(IXAudio2& engine, IXAudio2MasteringVoice& master);

}  // namespace qev::audio
