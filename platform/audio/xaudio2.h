// The audio engine the sound engine plays through: the platform's XAudio2
// 2.7 on Windows, the stand-in (which mixes for real, controlled through
// audio_host.h) elsewhere and inside the stand-in's own Windows library. Both offer the same
// engine, voice and callback interfaces; creating the engine goes through audio_engine_factory.h.
#pragma once

#if defined(_WIN32) && !defined(QEV_AUDIO_STAND_IN)
#include "platform/audio/xaudio2_7_win32.h"
#else
#include "platform/audio/xaudio2_stand_in.h"
#endif
