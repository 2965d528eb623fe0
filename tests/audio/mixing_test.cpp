/*
 * Checks the host's mixing of source voices, with one rig per case. Each test submits samples,
 * sets volume, output matrix or pitch, and pumps the host for a fixed number of output frames. The
 * captured floats are then compared with expected samples scaled by kUnit. Further tests cover
 * refused values and buffers, and the rules for creating the engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "tests/audio/audio_rig.h"

namespace {

using ::testing::FloatEq;
using ::testing::Pointwise;

// One step of a 16-bit sample as a float: a sample of 1000 is expected as 1000 × kUnit.
constexpr float kUnit = 1.0f / 32768.0f;

TEST(AudioMixing, VolumeMatrixAndMasterVolumeScaleEachVoice) {
  struct Case {
    const char* name;
    std::uint16_t channels;
    std::vector<std::int16_t> frame;
    float volume;
    std::vector<float> matrix;  // empty: the default routing
    float masterVolume;
    std::vector<float> expected;  // the first output frame, in units of 1/32768
  };
  // Mono default routing copies the one channel to both outputs, and 1000 at volume 0.5 and master
  // 0.5 gives 250. The matrix {0,1,1,0} sends input 1 to output 0 and input 0 to output 1, so
  // 1000, 3000 come out as 3000, 1000.
  const Case cases[] = {
      {"mono default routing", 1, {1000}, 1.0f, {}, 1.0f, {1000, 1000}},
      {"stereo default routing", 2, {1000, -2000}, 1.0f, {}, 1.0f, {1000, -2000}},
      {"volume and master", 1, {1000}, 0.5f, {}, 0.5f, {250, 250}},
      {"mono matrix", 1, {1000}, 1.0f, {1.0f, 0.25f}, 1.0f, {1000, 250}},
      {"stereo crossed", 2, {1000, 3000}, 1.0f, {0, 1, 1, 0}, 1.0f, {3000, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioRig rig;
    IXAudio2SourceVoice* voice = rig.voice(c.channels);
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 8; ++i) samples.insert(samples.end(), c.frame.begin(), c.frame.end());
    ASSERT_EQ(submit(voice, samples), S_OK);
    EXPECT_EQ(voice->SetVolume(c.volume), S_OK);
    if (!c.matrix.empty()) {
      EXPECT_EQ(voice->SetOutputMatrix(nullptr, c.channels, 2, c.matrix.data()), S_OK);
    }
    EXPECT_EQ(rig.master->SetVolume(c.masterVolume), S_OK);
    ASSERT_EQ(voice->Start(), S_OK);
    // 16 frames yield 32 floats, so the default output has two channels.
    ASSERT_TRUE(xaudio2_host::pump(16));
    auto out = rig.takeOutput();
    ASSERT_EQ(out.size(), 32u);
    EXPECT_THAT(std::vector<float>(out.begin(), out.begin() + 2),
                Pointwise(FloatEq(), {c.expected[0] * kUnit, c.expected[1] * kUnit}));
    // Past the buffer's 8 frames the voice is silent.
    EXPECT_THAT(std::vector<float>(out.begin() + 16, out.end()), ::testing::Each(0.0f));
  }
}

TEST(AudioMixing, FrequencyRatioAndSourceRateResampleLinearly) {
  struct Case {
    const char* name;
    std::uint32_t rate;
    float ratio;
    std::vector<float> expected;  // the first output frames of 0, 100, 200, ...
  };
  // At ratio 0.5 the voice advances half a frame per output frame, so the ramp 0, 100, 200 reads
  // as 0, 50, 100, 150. A 22050 source on a 44100 output steps the same way.
  const Case cases[] = {
      {"same rate", 44100, 1.0f, {0, 100, 200, 300}},
      {"half ratio", 44100, 0.5f, {0, 50, 100, 150}},
      {"double ratio", 44100, 2.0f, {0, 200, 400, 600}},
      {"half source rate", 22050, 1.0f, {0, 50, 100, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A one-channel output makes each output float one frame.
    AudioRig rig(xaudio2_host::DeviceConfig{44100, 1, false});
    IXAudio2SourceVoice* voice = rig.voice(1, c.rate);
    std::vector<std::int16_t> ramp(64);
    std::iota(ramp.begin(), ramp.end(), 0);
    // The ramp is 0, 100, …, 6300.
    for (auto& s : ramp) s = static_cast<std::int16_t>(s * 100);
    ASSERT_EQ(submit(voice, ramp), S_OK);
    ASSERT_EQ(voice->SetFrequencyRatio(c.ratio), S_OK);
    ASSERT_EQ(voice->Start(), S_OK);
    ASSERT_TRUE(xaudio2_host::pump(4));
    std::vector<float> expected;
    for (float e : c.expected) expected.push_back(e * kUnit);
    EXPECT_THAT(rig.takeOutput(), Pointwise(FloatEq(), expected));
  }
}

// Unit pitch on whole frames plays the buffers as they stand, across buffer
// and pass boundaries; after a pitch change leaves the voice between frames,
// unit pitch interpolates again, up to the last frame, which has no next.
TEST(AudioMixing, UnitPitchPlaysFramesAsTheyStandAndInterpolatesBetweenThem) {
  AudioRig rig(xaudio2_host::DeviceConfig{44100, 1, false});
  IXAudio2SourceVoice* voice = rig.voice(1);
  std::vector<std::int16_t> first = {0, 100, 200, 300, 400};
  std::vector<std::int16_t> second = {500, 600, 700, 800, 900, 1000, 1100};
  ASSERT_EQ(submit(voice, first), S_OK);
  ASSERT_EQ(submit(voice, second), S_OK);
  ASSERT_EQ(voice->Start(), S_OK);
  // Two unit passes read frames 0 to 6 across the buffer boundary. At 0.5 the pass reads frames 7,
  // 7.5 and 8, leaving the position at 8.5. Unit pitch then reads 8.5 and 9.5 (850, 950), then
  // 10.5 gives 1050, 11.5 gives the last frame as it stands, and silence follows.
  const struct {
    float ratio;
    std::uint64_t frames;
    std::vector<float> expected;
  } passes[] = {
      {1.0f, 3, {0, 100, 200}}, {1.0f, 4, {300, 400, 500, 600}}, {0.5f, 3, {700, 750, 800}},
      {1.0f, 2, {850, 950}},    {1.0f, 4, {1050, 1100, 0, 0}},
  };
  for (const auto& pass : passes) {
    ASSERT_EQ(voice->SetFrequencyRatio(pass.ratio), S_OK);
    ASSERT_TRUE(xaudio2_host::pump(pass.frames));
    std::vector<float> expected;
    for (float e : pass.expected) expected.push_back(e * kUnit);
    EXPECT_THAT(rig.takeOutput(), Pointwise(FloatEq(), expected)) << pass.expected[0];
  }
  XAUDIO2_VOICE_STATE state{};
  voice->GetState(&state);
  EXPECT_EQ(state.BuffersQueued, 0u);
  // 12 is all 5 + 7 frames of the two buffers.
  EXPECT_EQ(state.SamplesPlayed, 12u);
}

TEST(AudioMixing, FrequencyRatioIsClampedToTheVoiceMaximum) {
  AudioRig rig;
  IXAudio2SourceVoice* voice = rig.voice(1);
  EXPECT_EQ(voice->SetFrequencyRatio(50.0f), S_OK);
  // 50 is held to the 4.0 given at voice creation. NaN and infinity are refused, and infinity
  // leaves the volume at 1.0.
  EXPECT_EQ(xaudio2_host::sourceVoices().at(0).frequencyRatio, 4.0f);
  EXPECT_EQ(voice->SetFrequencyRatio(NAN), E_INVALIDARG);
  EXPECT_EQ(voice->SetVolume(INFINITY), E_INVALIDARG);
  EXPECT_EQ(xaudio2_host::sourceVoices().at(0).volume, 1.0f);
}

TEST(AudioMixing, InvalidBuffersAreRefused) {
  AudioRig rig;
  IXAudio2SourceVoice* voice = rig.voice(2);
  const std::int16_t data[4] = {};
  struct Case {
    const char* name;
    XAUDIO2_BUFFER buffer;
  };
  // A 2-byte buffer is half a frame of this stereo voice. An empty buffer is refused unless it
  // carries end of stream, as the last submit shows.
  const Case cases[] = {
      {"partial frame", {0, 2, reinterpret_cast<const BYTE*>(data), nullptr}},
      {"empty without end of stream", {0, 0, nullptr, nullptr}},
      {"no data", {0, 8, nullptr, nullptr}},
      {"unknown flag", {0x1, 8, reinterpret_cast<const BYTE*>(data), nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(voice->SubmitSourceBuffer(&c.buffer), XAUDIO2_E_INVALID_CALL);
  }
  const XAUDIO2_BUFFER endOnly{XAUDIO2_END_OF_STREAM, 0, nullptr, nullptr};
  EXPECT_EQ(voice->SubmitSourceBuffer(&endOnly), S_OK);
}

TEST(AudioMixing, EngineCreationFollowsTheObjectModel) {
  IXAudio2* xaudio = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_XAudio2, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2,
                             reinterpret_cast<void**>(&xaudio)),
            CO_E_NOTINITIALIZED);
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  GUID otherClass = CLSID_XAudio2;
  // Flipping one bit gives a class id the host does not register.
  otherClass.Data1 ^= 1;
  EXPECT_EQ(CoCreateInstance(otherClass, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2,
                             reinterpret_cast<void**>(&xaudio)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(xaudio, nullptr);
  // With no engine created, pump reports false.
  EXPECT_FALSE(xaudio2_host::pump(10));
  CoUninitialize();
}

}  // namespace
