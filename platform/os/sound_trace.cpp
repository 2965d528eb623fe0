#include "platform/os/sound_trace.h"

#include <mutex>

#include "platform/os/host_link.h"

namespace qev::os {
namespace {

struct SoundTrace {
  std::mutex lock;
  std::function<void(const SoundEvent&)> observer;
};

SoundTrace& trace() {
  static SoundTrace t;
  return t;
}

}  // namespace

const char* soundActionName(SoundAction action) {
  switch (action) {
    case SoundAction::Create: return "create";
    case SoundAction::Play: return "play";
    case SoundAction::Stop: return "stop";
    case SoundAction::End: return "end";
  }
  // Reached only for a value outside the four enumerators.
  return "unknown";
}

void reportSoundEvent(const SoundEvent& event) {
  if (const HostLink* host = standInHost()) return host->reportSoundEvent(event);
  // The observer is copied under the lock and called after it is released, so it may replace
  // itself or report again without deadlocking.
  std::function<void(const SoundEvent&)> observer;
  {
    std::lock_guard guard(trace().lock);
    observer = trace().observer;
  }
  if (observer) observer(event);
}

namespace control {

void setSoundEventObserver(std::function<void(const SoundEvent&)> observer) {
  std::lock_guard guard(trace().lock);
  trace().observer = std::move(observer);
}

}  // namespace control
}  // namespace qev::os
