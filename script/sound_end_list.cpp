/*
 * append pushes under the lock; takeAll clears the caller's vector unlocked, then swaps vectors
 * under the lock.
 */
#include "script/sound_end_list.h"

void SoundEndList::append(std::int32_t packId, std::int32_t soundId) {
  std::lock_guard guard(lock_);
  entries_.push_back({packId, soundId});
}

void SoundEndList::takeAll(std::vector<SoundEndEntry>& taken) {
  taken.clear();
  std::lock_guard guard(lock_);
  entries_.swap(taken);
}
