// The sounds that ended since the "lua" gauge last looked: the sound
// engine's worker appends through its end callback, the gauge takes them all on
// the host's main thread. The lock is held only to add or take entries, never
// while the script hears of them, so the worker never waits for the script.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

struct SoundEndEntry {
  std::int32_t packId;
  std::int32_t soundId;
};

class SoundEndList {
 public:
  void append(std::int32_t packId, std::int32_t soundId);
  // Moves every entry, oldest first, into `taken` (which is cleared first);
  // the two vectors trade storage, so a frame allocates nothing.
  void takeAll(std::vector<SoundEndEntry>& taken);

 private:
  std::mutex lock_;
  std::vector<SoundEndEntry> entries_;
};
