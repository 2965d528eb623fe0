/*
 * Two workers each append 2000 entries while the main thread drains the list. Per-pack counters
 * check that each sound id arrives once and in order.
 */
#include "script/sound_end_list.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(SoundEndList, TakesEveryEntryOnceInOrderWhileWorkersAppend) {
  SoundEndList list;
  constexpr int kPerThread = 2000;
  std::vector<std::thread> workers;
  for (int t = 0; t < 2; ++t)
    workers.emplace_back([&list, t] {
      for (int i = 0; i < kPerThread; ++i) list.append(t, i);
    });
  std::vector<int> next(2, 0);
  std::vector<SoundEndEntry> taken;
  int total = 0;
  while (total < 2 * kPerThread) {
    // Each pass counts only the entries in taken, so the checks rely on takeAll replacing what
    // taken held before.
    list.takeAll(taken);
    for (const auto& entry : taken) {
      EXPECT_EQ(entry.soundId, next[entry.packId]++);
      ++total;
    }
  }
  for (auto& w : workers) w.join();
  list.takeAll(taken);
  // Once both workers have joined, nothing should be left to take.
  EXPECT_TRUE(taken.empty());
}

}  // namespace
