/*
 * Drives one engine with 400 seeded random operations on the main thread while a second thread
 * pumps audio, then checks every end report against what was created. The fixed seed makes each
 * run pick the same operations.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>

#include "tests/sound/engine_rig.h"

namespace {

// Random operations from the main thread while the audio thread plays and
// the worker streams: every sound that does not loop is reported exactly
// once, no looping sound ever is, and nothing outlives the shutdown.
TEST(SoundEngineStress, SeededRandomOperationsLoseAndDoubleNoEnds) {
  EngineRig rig;
  ASSERT_TRUE(rig.start());
  std::atomic<bool> done{false};
  // Pumps 512 frames at a time until the flag is set, which happens only after shutdown, so the
  // engine shuts down while audio still plays.
  std::thread audio([&] {
    while (!done) xaudio2_host::pump(512);
  });

  std::mt19937 random(20261214);
  // Returns a value in 0..n-1, of the same type as n.
  const auto pick = [&](auto n) { return static_cast<decltype(n)>(random() % n); };
  // 99 names no entry and 6 names a damaged one, so failing sounds mix with playing ones.
  const std::uint32_t packIds[] = {1, 2, 3, 4, 6, 99};
  std::map<std::int32_t, std::pair<std::uint32_t, bool>> created;  // id -> pack id, loop
  std::vector<std::int32_t> ids;
  for (int step = 0; step < 400; ++step) {
    // 0 until a sound exists, and operations on 0 name no sound.
    const std::int32_t some = ids.empty() ? 0 : ids[pick(ids.size())];
    switch (pick(12u)) {
      case 0:
      case 1:
      case 2: {
        const std::uint32_t packId = packIds[pick(std::size(packIds))];
        const bool loop = pick(3u) == 0;
        // A refused creation returns 0 and is left out of the bookkeeping.
        if (const std::int32_t id = rig.engine.createSound(packId, loop)) {
          created[id] = {packId, loop};
          ids.push_back(id);
        }
        break;
      }
      case 3:
      case 4: rig.engine.play(some); break;
      case 5: rig.engine.stop(some); break;
      case 6: rig.engine.setVolume(some, static_cast<float>(pick(100u)) / 50); break;
      case 7: rig.engine.setPitch(some, static_cast<float>(1 + pick(200u)) / 100); break;
      case 8: rig.engine.pauseAll(); break;
      case 9: rig.engine.resumeAll(); break;
#if !QEV_HOST_32BIT
      case 10: rig.engine.setEmitter(some, 1.0f, 0.0f, static_cast<float>(pick(9u)), 1.0f); break;
#endif
      default:
        if (pick(4u) == 0) rig.engine.stopAll();
        break;
    }
  }
  rig.engine.stopAll();
  rig.engine.shutdown();
  done = true;
  audio.join();

  std::map<std::int32_t, int> reported;
  for (const auto& [packId, soundId] : rig.ends()) {
    ASSERT_TRUE(created.contains(soundId)) << soundId;
    EXPECT_EQ(static_cast<std::uint32_t>(packId), created[soundId].first);
    ++reported[soundId];
  }
  // reported[id] reads 0 for a sound that was never reported.
  for (const auto& [id, sound] : created) {
    EXPECT_EQ(reported[id], sound.second ? 0 : 1) << "sound " << id;
  }
  EXPECT_EQ(rig.engine.liveCount(), 0);
  // Three picks in twelve create, about 100 tries in all, and more than 50 of them must have been
  // accepted.
  EXPECT_GT(created.size(), 50u);
}

}  // namespace
