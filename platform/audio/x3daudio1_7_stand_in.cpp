// The stand-in's positioning as the Windows library x3daudio1_7.dll, with the
// platform's records and the C calling convention. The Windows stand-in host
// loads it from its own folder before the module, which takes a copy already
// loaded in the process over the system's. Only the output matrix is
// calculated.
#include "platform/audio/x3daudio_layout.h"
#include "platform/audio/x3daudio_panning.h"

extern "C" {

// Version 1.7 reports nothing from its initialisation.
__declspec(dllexport) void __cdecl X3DAudioInitialize(UINT32 speakerChannelMask, float speedOfSound,
                                                      BYTE* instance) {
  xaudio2_host::positioning::initialize(speakerChannelMask, speedOfSound, instance);
}

__declspec(dllexport) void __cdecl X3DAudioCalculate(const BYTE* instance,
                                                     const x3daudio_layout::Listener* listener,
                                                     const x3daudio_layout::Emitter* emitter,
                                                     UINT32 flags,
                                                     x3daudio_layout::DspSettings* dsp) {
  using xaudio2_host::positioning::Vector;
  if (instance == nullptr || listener == nullptr || emitter == nullptr || dsp == nullptr ||
      (flags & x3daudio_layout::kCalculateMatrix) == 0 || dsp->pMatrixCoefficients == nullptr)
    return;
  // Packed records: each field is copied out, never referenced in place.
  const auto vector = [](const x3daudio_layout::Vector v) { return Vector{v.x, v.y, v.z}; };
  const xaudio2_host::positioning::Placement placement{
      vector(listener->OrientFront), vector(listener->OrientTop), vector(listener->Position),
      vector(emitter->Position),     emitter->InnerRadius,        emitter->CurveDistanceScaler};
  xaudio2_host::positioning::calculateMatrix(placement, dsp->SrcChannelCount, dsp->DstChannelCount,
                                             dsp->pMatrixCoefficients);
}

}  // extern "C"
