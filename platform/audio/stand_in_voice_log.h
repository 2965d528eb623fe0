// What the stand-in's Windows library tells of the threads that feed it, for
// the checks run under Wine: with QEV_STAND_IN_AUDIO_VOICE_LOG naming a file,
// every source voice created with a callback (a sound's voice, which the
// module creates on its sound worker) appends the creating thread's
// scheduling priority there, one line each: "voice thread priority N".
#pragma once

namespace xaudio2_host::v27 {

// Nothing when the variable is not set or the file cannot be written.
void noteVoiceThread();

}  // namespace xaudio2_host::v27
