// Creating the audio engine and learning its output's speaker layout: the
// engine's class is created through COM, initialised for any processor, and
// describes its device. On Windows the class is the platform's XAudio2 2.7,
// wherever the system registered it; elsewhere the stand-in registers it.
#pragma once

#include "platform/audio/xaudio2.h"

namespace qev::audio {

// A new engine, ready for its mastering voice; null when the class is not
// registered or its engine does not start. The caller releases it.
IXAudio2* createAudioEngine();

struct OutputLayout {
  DWORD channelMask = 0;
  UINT32 channels = 0;
};

// The speaker mask and channel count of device 0, the output the mastering
// voice plays to.
OutputLayout outputLayout(IXAudio2& engine);

}  // namespace qev::audio
