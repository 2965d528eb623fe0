// 3D positioning for the audio engine: the platform's X3DAudio on Windows
// (declared here, as the compiler's headers lack it), the stand-in elsewhere.
// Records are filled by field name; their layouts differ.
#pragma once

#if defined(_WIN32) && !defined(QEV_AUDIO_STAND_IN)
#include "platform/audio/x3daudio_win32.h"
#else
#include "platform/audio/x3daudio_stand_in.h"
#endif
