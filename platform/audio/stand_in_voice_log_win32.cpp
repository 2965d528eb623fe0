/*
 * Appends the calling thread's priority to the file named by QEV_STAND_IN_AUDIO_VOICE_LOG, opening
 * and closing the file on each call.
 */
#include <windows.h>

#include <cstdio>

#include "platform/audio/stand_in_voice_log.h"

namespace xaudio2_host::v27 {

void noteVoiceThread() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"QEV_STAND_IN_AUDIO_VOICE_LOG", path, MAX_PATH);
  // A path too long for the buffer is ignored.
  if (length == 0 || length >= MAX_PATH) return;
  FILE* log = _wfopen(path, L"a");
  if (log == nullptr) return;
  std::fprintf(log, "voice thread priority %d\n", GetThreadPriority(GetCurrentThread()));
  std::fclose(log);
}

}  // namespace xaudio2_host::v27
