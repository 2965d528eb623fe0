/*
 * Checks the levels X3DAudioCalculate gives one emitter heard by a listener at the origin facing
 * +z with +y up. In these cases the level falls as the emitter's scaler over its distance. A
 * stereo output splits it by cosine and sine of the pan angle, and a mono output takes the
 * attenuation alone. Initialisation must refuse an empty speaker mask, a zero speed of sound, and
 * a call the host was told to fail.
 */
#include "platform/audio/x3daudio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/audio_host.h"
#include "platform/audio/xaudio2.h"

namespace {

using ::testing::FloatNear;
using ::testing::Pointwise;

// Each speaker's level for a centred source is cos(pi/4), about 0.7071, so the squares of the two
// levels sum to 1.
const float kCentre = std::cos(std::numbers::pi_v<float> / 4);

TEST(X3DAudio, DistanceAttenuationAndPanning) {
  struct Case {
    const char* name;
    X3DAUDIO_VECTOR position;
    float innerRadius;
    float scaler;
    std::vector<float> levels;  // left, right
  };
  // Inside the inner radius the pan is expected halfway between centre (0.5) and the source's full
  // right (1): 0.75 times pi/2 is (0.5 + 1) * pi/4, and cos and sin of that give left and right.
  const float innerPan = (0.5f + 1.0f) * std::numbers::pi_v<float> / 4;
  // A source straight behind pans like one ahead, since only its sideways offset moves it, and at
  // 4 units each level is a quarter.
  const Case cases[] = {
      {"ahead", {0, 0, 1}, 0, 1, {kCentre, kCentre}},
      {"at the listener", {0, 0, 0}, 0, 1, {kCentre, kCentre}},
      {"right", {1, 0, 0}, 0, 1, {0, 1}},
      {"left", {-1, 0, 0}, 0, 1, {1, 0}},
      {"far right", {10, 0, 0}, 0, 1, {0, 0.1f}},
      {"far right, larger scaler", {10, 0, 0}, 0, 5, {0, 0.5f}},
      {"inside the inner radius", {0.5f, 0, 0}, 1, 1, {std::cos(innerPan), std::sin(innerPan)}},
      {"behind", {0, 0, -4}, 0, 1, {kCentre / 4, kCentre / 4}},
  };
  X3DAUDIO_HANDLE instance;
  ASSERT_EQ(X3DAudioInitialize(SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT, X3DAUDIO_SPEED_OF_SOUND,
                               instance),
            S_OK);
  const X3DAUDIO_LISTENER listener{{0, 0, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, nullptr};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const X3DAUDIO_EMITTER emitter{c.position, c.innerRadius, 1, c.scaler};
    // Seeded with -1 so a coefficient the call leaves unwritten fails the comparison.
    float matrix[2] = {-1, -1};
    // One source channel feeding two destination channels.
    X3DAUDIO_DSP_SETTINGS dsp{matrix, 1, 2};
    X3DAudioCalculate(instance, &listener, &emitter, X3DAUDIO_CALCULATE_MATRIX, &dsp);
    EXPECT_THAT(matrix, Pointwise(FloatNear(1e-6f), c.levels));
  }
}

TEST(X3DAudio, MonoOutputTakesTheAttenuationOnly) {
  X3DAUDIO_HANDLE instance;
  ASSERT_EQ(X3DAudioInitialize(SPEAKER_FRONT_CENTER, X3DAUDIO_SPEED_OF_SOUND, instance), S_OK);
  const X3DAUDIO_LISTENER listener{{0, 0, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, nullptr};
  const X3DAUDIO_EMITTER emitter{{4, 0, 0}, 0, 1, 1};
  float level = 0;
  X3DAUDIO_DSP_SETTINGS dsp{&level, 1, 1};
  X3DAudioCalculate(instance, &listener, &emitter, X3DAUDIO_CALCULATE_MATRIX, &dsp);
  // At 4 units with scaler 1 the single channel gets 1/4, with no pan share taken from it.
  EXPECT_FLOAT_EQ(level, 0.25f);
}

TEST(X3DAudio, InitializeRefusesWhatItCannotServe) {
  X3DAUDIO_HANDLE instance;
  EXPECT_EQ(X3DAudioInitialize(0, X3DAUDIO_SPEED_OF_SOUND, instance), E_INVALIDARG);
  EXPECT_EQ(X3DAudioInitialize(SPEAKER_FRONT_CENTER, 0.0f, instance), E_INVALIDARG);
  // Makes the next initialise fail with E_FAIL even on valid input; reset clears this so later
  // tests are unaffected.
  xaudio2_host::failCall(xaudio2_host::Call::X3DAudioInitialize);
  EXPECT_EQ(X3DAudioInitialize(SPEAKER_FRONT_CENTER, X3DAUDIO_SPEED_OF_SOUND, instance), E_FAIL);
  xaudio2_host::reset();
}

}  // namespace
