// A report of what happens to each of the module's sounds, so the stand-in
// host can show it in its trace: created, played, stopped, ended. The
// module reports; the host observes.
#pragma once

#include <cstdint>
#include <functional>

namespace qev::os {

enum class SoundAction { Create, Play, Stop, End };

struct SoundEvent {
  SoundAction action = SoundAction::Create;
  std::int32_t soundId = 0;  // 0: a create the engine refused
  std::uint32_t packId = 0;  // the sound pack entry
  bool loop = false;
};

const char* soundActionName(SoundAction action);

// May be called from any thread: sounds end on the sound worker.
void reportSoundEvent(const SoundEvent& event);

namespace control {

// Called for every reported event, on the reporting thread; an empty
// function stops the reports.
void setSoundEventObserver(std::function<void(const SoundEvent&)> observer);

}  // namespace control
}  // namespace qev::os
