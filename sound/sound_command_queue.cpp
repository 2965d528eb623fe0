/*
 * Guards an id queue and two counters with one mutex; waitUntilHandled compares completions
 * against pushes to learn when earlier ids are done.
 */
#include "sound/sound_command_queue.h"

void SoundCommandQueue::push(std::uint32_t soundId) {
  std::lock_guard guard(lock_);
  ids_.push_back(soundId);
  ++pushedCount_;
  pushed_.notify_one();
}

std::uint32_t SoundCommandQueue::pop() {
  std::unique_lock guard(lock_);
  pushed_.wait(guard, [this] { return !ids_.empty(); });
  const std::uint32_t id = ids_.front();
  ids_.pop_front();
  return id;
}

void SoundCommandQueue::markHandled() {
  std::lock_guard guard(lock_);
  ++handledCount_;
  handled_.notify_all();
}

void SoundCommandQueue::waitUntilHandled() {
  std::unique_lock guard(lock_);
  // Later pushes don't move the target, so they never delay this return.
  const std::uint64_t target = pushedCount_;
  handled_.wait(guard, [&] { return handledCount_ >= target; });
}
