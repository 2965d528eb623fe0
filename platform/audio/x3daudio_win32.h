// X3DAudio 1.7 as the platform's x3daudio1_7.dll exports it, declared by
// hand: the records (x3daudio_layout.h) under the platform's names, and the
// two functions, which resolve the library's exports on first use (see
// x3daudio_library_win32.h).
#pragma once

#include <windows.h>

#include "platform/audio/x3daudio_layout.h"

constexpr float X3DAUDIO_SPEED_OF_SOUND = 343.5f;
constexpr UINT32 X3DAUDIO_CALCULATE_MATRIX = x3daudio_layout::kCalculateMatrix;
constexpr int X3DAUDIO_HANDLE_BYTESIZE = 20;

using X3DAUDIO_HANDLE = BYTE[X3DAUDIO_HANDLE_BYTESIZE];

using X3DAUDIO_VECTOR = x3daudio_layout::Vector;
using X3DAUDIO_DISTANCE_CURVE = x3daudio_layout::DistanceCurve;
using X3DAUDIO_CONE = x3daudio_layout::Cone;
using X3DAUDIO_LISTENER = x3daudio_layout::Listener;
using X3DAUDIO_EMITTER = x3daudio_layout::Emitter;
using X3DAUDIO_DSP_SETTINGS = x3daudio_layout::DspSettings;

// E_FAIL when the library is not there; S_OK otherwise, as the library's
// initialisation reports nothing.
HRESULT X3DAudioInitialize(UINT32 speakerChannelMask, float speedOfSound, X3DAUDIO_HANDLE instance);
// Does nothing when the library is not there (no instance can exist then).
void X3DAudioCalculate(const X3DAUDIO_HANDLE instance, const X3DAUDIO_LISTENER* listener,
                       const X3DAUDIO_EMITTER* emitter, UINT32 flags,
                       X3DAUDIO_DSP_SETTINGS* dspSettings);
