#include "module/sound_exports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "module/module_state.h"
#include "tests/sound/engine_rig.h"

namespace {

using ::testing::ElementsAre;

SoundEngine& soundEngine() { return ModuleState::current().soundEngine; }

// Starts the module's engine and loads a pack of the fixtures, as the "lua"
// gauge does at its start.
void startModuleSound() {
  ModuleState& module = ModuleState::current();
  module.soundEngine.init();
  module.soundPack.load(fixtures::writePack(fixturePack()) / "Sounds.pk");
}

// The module's own engine and pack, as other gauges reach them.
class ModuleSound : public ::testing::Test {
 protected:
  ModuleSound() {
    xaudio2_host::reset();
    xaudio2_host::setOutputSink(
        [this](const float* samples, std::size_t frames, std::uint32_t channels, std::uint32_t) {
          std::lock_guard guard(lock);
          for (std::size_t f = 0; f < frames; ++f) left.push_back(samples[f * channels] * 32768.0f);
        });
  }
  ~ModuleSound() override {
    ModuleState::release();
    xaudio2_host::setOutputSink(nullptr);
    xaudio2_host::reset();
  }

  std::mutex lock;
  std::vector<float> left;
};

TEST_F(ModuleSound, ExportsDoNothingBeforeTheEngineStarts) {
  EXPECT_EQ(S_CreateSoundOgg(1, false), 0);
  S_Play(1);
  S_Stop(1);
  EXPECT_EQ(soundEngine().liveCount(), 0);
}

TEST_F(ModuleSound, PackSoundPlaysThroughTheEngineAndTheStandInAsDecoded) {
  startModuleSound();
  std::vector<SoundEnd> ends;
  std::mutex endsLock;
  soundEngine().setEndCallback([&](std::int32_t packId, std::int32_t soundId) {
    std::lock_guard guard(endsLock);
    ends.emplace_back(packId, soundId);
  });

  const std::int32_t id = S_CreateSoundOgg(2, false);
  ASSERT_GT(id, 0);
  S_Play(id);
  // The creator returns once the voice exists; its first buffers follow.
  soundEngine().waitForWorker();
  const auto pcm = fixtures::decode(fixtures::shortStereo());
  const std::size_t frames = pcm.size() / 2;  // 22.05 kHz into the 44.1 kHz mix
  for (int step = 0; step < 8; ++step) {
    xaudio2_host::pump(frames / 2);
    soundEngine().waitForWorker();
  }
  {
    std::lock_guard guard(endsLock);
    EXPECT_THAT(ends, ElementsAre(SoundEnd{2, id}));
  }
  // Every other output frame is a source frame; those between lie halfway.
  std::lock_guard guard(lock);
  ASSERT_GE(left.size(), 2 * frames);
  const auto source = asFloats(pcm, 0, 2);
  for (std::size_t f = 0; f + 1 < frames; ++f) {
    ASSERT_EQ(left[2 * f], source[f]) << f;
    ASSERT_FLOAT_EQ(left[2 * f + 1], (source[f] + source[f + 1]) / 2) << f;
  }
  for (std::size_t i = 2 * frames + 1; i < left.size(); ++i) ASSERT_EQ(left[i], 0.0f) << i;
}

TEST_F(ModuleSound, StopEndsTheSoundAndShutdownEndsTheEngine) {
  startModuleSound();
  const std::int32_t id = S_CreateSoundOgg(3, true);
  ASSERT_GT(id, 0);
  S_Play(id);
  S_Stop(id);
  soundEngine().waitForWorker();
  EXPECT_EQ(soundEngine().liveCount(), 0);
  soundEngine().stopAll();
  soundEngine().shutdown();
  EXPECT_EQ(S_CreateSoundOgg(3, true), 0);
}

// The host may end without the "lua" gauge's kill: the engine still ends
// its worker and releases the audio engine at exit, without a fault.
TEST(ModuleSoundExit, ProcessEndsCleanlyWhileSoundsPlay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        startModuleSound();
        soundEngine().setEndCallback([](std::int32_t, std::int32_t) { std::_Exit(3); });
        S_Play(S_CreateSoundOgg(3, false));
        xaudio2_host::pump(4096);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
