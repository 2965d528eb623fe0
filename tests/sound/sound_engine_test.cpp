#include "sound/sound_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/diagnostics.h"
#include "sound/pack_stream.h"
#include "tests/sound/engine_rig.h"
#include "tools/soundgen/ogg_encoder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using xaudio2_host::Call;
using xaudio2_host::SubmittedBuffer;

// One whole stream buffer, in bytes.
constexpr std::uint32_t kFull = kStreamBufferBytes;
constexpr std::uint32_t kEnd = 0x40;  // end of stream

// The byte count and flags of each buffer submitted to a voice, in submission order.
std::vector<std::pair<std::uint32_t, std::uint32_t>> submissions(
    const xaudio2_host::VoiceInfo& voice) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
  for (const SubmittedBuffer& b : voice.submitted) out.emplace_back(b.bytes, b.flags);
  return out;
}

TEST(SoundEngine, StartsWithAWarmUpAndTheWorker) {
  EngineRig rig;
  const auto created = xaudio2_host::sourceVoicesCreated();
  const auto destroyed = xaudio2_host::sourceVoicesDestroyed();
  ASSERT_TRUE(rig.start());
  EXPECT_TRUE(rig.engine.running());
  // init creates and destroys 32 source voices before it returns. Counting from the values taken
  // before start keeps earlier voices out.
  EXPECT_EQ(xaudio2_host::sourceVoicesCreated() - created, 32u);
  EXPECT_EQ(xaudio2_host::sourceVoicesDestroyed() - destroyed, 32u);
  EXPECT_EQ(xaudio2_host::masterVolume(), 1.0f);
}

TEST(SoundEngine, FailedStartCreatesNoSounds) {
  // Each of the three setup calls fails in turn. After that every call does nothing: no id, no
  // live sound, the master volume reads false, and shutdown still returns.
  for (Call call : {Call::CreateInstance, Call::Initialize, Call::CreateMasteringVoice}) {
    SCOPED_TRACE(static_cast<int>(call));
    EngineRig rig;
    xaudio2_host::failCall(call);
    EXPECT_FALSE(rig.start());
    EXPECT_FALSE(rig.engine.running());
    EXPECT_EQ(rig.engine.createSound(1, false), 0);
    rig.engine.setGlobalVolume(0.5f);
    rig.engine.stopAll();
    EXPECT_EQ(rig.engine.liveCount(), 0);
    EXPECT_FALSE(xaudio2_host::masterVolume());
    rig.engine.shutdown();
  }
}

TEST(SoundEngine, NothingHappensBeforeInitAndAfterShutdown) {
  EngineRig rig;
  // Before init every call is ignored and uses up no id, so the first id after start is 1.
  EXPECT_EQ(rig.engine.createSound(1, false), 0);
  rig.engine.play(1);
  rig.engine.stop(1);
  rig.engine.pauseAll();
  rig.engine.resumeAll();
  rig.engine.shutdown();
  ASSERT_TRUE(rig.start());
  const std::int32_t first = rig.engine.createSound(1, false);
  EXPECT_EQ(first, 1);
  rig.engine.shutdown();
  EXPECT_FALSE(rig.engine.running());
  // After shutdown, creation returns 0 again.
  EXPECT_EQ(rig.engine.createSound(1, false), 0);
  // A new start goes on counting ids.
  ASSERT_TRUE(rig.engine.init());
  EXPECT_EQ(rig.engine.createSound(1, false), first + 1);
}

// A sound's creator is answered with the worker's CPU time spent opening
// it, also when opening fails: time the worker spends counts, time it only
// waits does not, and the first buffers it fills after the answer are no
// part of it. Opening a fixture takes far less CPU time than the delays.
TEST(SoundEngine, TheCreatorHearsTheWorkersCpuTimeOpeningTheSound) {
  using std::chrono::milliseconds;
  // Each delayed call takes 30 ms: a spinning call burns CPU for it, a sleeping one does not.
  constexpr milliseconds kDelay{30};
  const struct {
    const char* name;
    Call call;
    bool spins;
    bool fails;
    bool counted;
  } cases[] = {
      {"creating the voice spins", Call::CreateSourceVoice, true, false, true},
      {"creating the voice spins and fails", Call::CreateSourceVoice, true, true, true},
      {"creating the voice sleeps", Call::CreateSourceVoice, false, false, false},
      {"submitting the first buffers spins", Call::SubmitSourceBuffer, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig rig;
    ASSERT_TRUE(rig.start());
    if (c.spins) {
      xaudio2_host::busyCall(c.call, kDelay);
    } else {
      xaudio2_host::slowCall(c.call, kDelay);
    }
    if (c.fails) xaudio2_host::failCall(c.call);
    std::chrono::nanoseconds workerTime{-1};
    // An id comes back even when the voice could not be created; the failure ends the sound later.
    EXPECT_GT(rig.engine.createSound(1, false, &workerTime), 0);
    if (c.counted) {
      EXPECT_GE(workerTime, kDelay);
    } else {
      EXPECT_GE(workerTime, std::chrono::nanoseconds::zero());
      EXPECT_LT(workerTime, kDelay);
    }
    // Lets the delayed submissions finish before the rig is torn down.
    rig.engine.waitForWorker();
  }
}

TEST(SoundEngine, ShortSoundFillsOneBufferPlaysOnceAndEndsOnce) {
  EngineRig rig;
  ASSERT_TRUE(rig.start());
  const auto pcm = fixtures::decode(fixtures::shortMono());
  const std::int32_t id = rig.engine.createSound(1, false);
  ASSERT_GT(id, 0);
  EXPECT_EQ(rig.engine.liveCount(), 1);
  // createSound returns once the voice exists, and waiting lets the worker finish its submissions.
  rig.engine.waitForWorker();
  auto voices = xaudio2_host::sourceVoices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].channels, 1u);
  EXPECT_EQ(voices[0].sampleRate, 44100u);
  EXPECT_EQ(voices[0].maxFrequencyRatio, 100.0f);
  // A created voice stays stopped until play.
  EXPECT_FALSE(voices[0].started);
  // The whole decoded sound, at 2 bytes a mono sample, goes in one end-of-stream buffer, followed
  // by two empty end-of-stream buffers.
  const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
  EXPECT_THAT(submissions(voices[0]),
              ElementsAre(std::pair{bytes, kEnd}, std::pair{0u, kEnd}, std::pair{0u, kEnd}));

  rig.engine.play(id);
  // 4096 frames more than the sound, so the voice drains and the end is reported before the
  // checks.
  rig.run(pcm.size() + 4096);
  EXPECT_THAT(rig.ends(), ElementsAre(SoundEnd{1, id}));
  EXPECT_EQ(rig.engine.liveCount(), 0);
  EXPECT_THAT(xaudio2_host::sourceVoices(), IsEmpty());

  const auto left = rig.channel(0);
  ASSERT_GE(left.size(), pcm.size());
  EXPECT_EQ(std::vector<float>(left.begin(), left.begin() + pcm.size()), asFloats(pcm));
  // Mono reaches both output channels equally, and silence follows the sound.
  EXPECT_EQ(rig.channel(1), left);
  EXPECT_THAT(std::vector<float>(left.begin() + pcm.size(), left.end()), ::testing::Each(0.0f));
}

// A chained stream (logical streams one after the other in one file) has
// one voice, in its first link's format, and the decoder hands it every link
// in turn: a chain of one format plays whole, and the samples of a link of
// another format play as if they were the first link's.
TEST(SoundEngine, AChainedStreamPlaysEveryLinkInTheFirstLinksFormat) {
  using fixtures::Bytes;
  const Bytes first = soundgen::encodeOggVorbis(soundgen::tone(440, 4410, 1, 44100), 0.4f, 21);
  const Bytes sameFormat = soundgen::encodeOggVorbis(soundgen::noise(4, 2205, 1, 44100), 0.4f, 22);
  const Bytes otherFormat = soundgen::encodeOggVorbis(soundgen::noise(4, 2205, 2, 22050), 0.4f, 23);
  const auto chain = [&first](const Bytes& second) {
    Bytes bytes = first;
    bytes.insert(bytes.end(), second.begin(), second.end());
    return bytes;
  };
  for (const Bytes* second : {&sameFormat, &otherFormat}) {
    SCOPED_TRACE(second == &sameFormat ? "links of one format" : "links of two formats");
    // A pack of one entry holding the two links back to back.
    EngineRig rig({{1, chain(*second)}});
    ASSERT_TRUE(rig.start());
    const std::int32_t id = rig.engine.createSound(1, false);
    rig.engine.waitForWorker();
    const auto voices = xaudio2_host::sourceVoices();
    ASSERT_EQ(voices.size(), 1u);
    // The voice takes the first link's format: mono at 44100 Hz.
    EXPECT_EQ(voices[0].channels, 1u);
    EXPECT_EQ(voices[0].sampleRate, 44100u);

    // Both links' samples, one after the other, as mono frames.
    auto pcm = fixtures::decode(first);
    const auto secondPcm = fixtures::decode(*second);
    ASSERT_FALSE(pcm.empty());
    ASSERT_FALSE(secondPcm.empty());
    // The second link's decoded samples, interleaved if it is stereo, each taken as one mono
    // frame.
    pcm.insert(pcm.end(), secondPcm.begin(), secondPcm.end());
    rig.engine.play(id);
    rig.run(pcm.size() + 4096);
    EXPECT_THAT(rig.ends(), ElementsAre(SoundEnd{1, id}));
    const auto left = rig.channel(0);
    ASSERT_GE(left.size(), pcm.size());
    EXPECT_EQ(std::vector<float>(left.begin(), left.begin() + pcm.size()), asFloats(pcm));
    EXPECT_THAT(std::vector<float>(left.begin() + pcm.size(), left.end()), ::testing::Each(0.0f));
  }
}

TEST(SoundEngine, LongLoopingSoundRepeatsWithoutAGapAndNeverReportsAnEnd) {
  EngineRig rig;
  ASSERT_TRUE(rig.start());
  const auto pcm = fixtures::decode(fixtures::longMono());
  ASSERT_GT(pcm.size(), 3 * fixtures::kMonoFramesPerBuffer);
  const std::int32_t id = rig.engine.createSound(3, true);
  rig.engine.waitForWorker();
  // Three full buffers and no end-of-stream flag, because a looping sound keeps refilling.
  EXPECT_THAT(submissions(xaudio2_host::sourceVoices().at(0)),
              ElementsAre(std::pair{kFull, 0u}, std::pair{kFull, 0u}, std::pair{kFull, 0u}));

  rig.engine.play(id);
  // Two whole passes and a third of another, so the output crosses the loop point twice.
  const std::size_t played = pcm.size() * 2 + pcm.size() / 3;
  rig.run(played);
  std::vector<float> expected;
  while (expected.size() < played) {
    const auto once = asFloats(pcm);
    expected.insert(expected.end(), once.begin(), once.end());
  }
  expected.resize(played);
  // The passes follow one another with no gap at the seam.
  EXPECT_EQ(rig.channel(0), expected);
  const auto voice = xaudio2_host::sourceVoices().at(0);
  // Every refill is full, including the one that wraps to the start.
  for (const auto& b : voice.submitted) EXPECT_EQ(b.bytes, kFull);

  rig.engine.stop(id);
  rig.engine.waitForWorker();
  // Stopping a looping sound frees it without an end report.
  EXPECT_THAT(rig.ends(), IsEmpty());
  EXPECT_EQ(rig.engine.liveCount(), 0);
}

// The worker's lines for aircraft makers, kept for the test's checks.
class ToldLines {
 public:
  ToldLines() {
    // Lines can come from the worker thread, hence the lock. take empties the list, so each caller
    // sees only the lines since its last take.
    qev::os::control::setDiagnosticSink([this](const std::string& line) {
      std::lock_guard guard(lock_);
      lines_.push_back(line);
    });
  }
  // Removes the sink so it never calls into a destroyed object.
  ~ToldLines() { qev::os::control::setDiagnosticSink(nullptr); }
  std::vector<std::string> take() {
    std::lock_guard guard(lock_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex lock_;
  std::vector<std::string> lines_;
};

// Every failure ends its sound the same way; the maker is told only of the
// pack's own entries (an empty pack is told by its load, the audio engine's
// failures are not the maker's).
TEST(SoundEngine, EveryFailureEndsTheSoundWithExactlyOneReport) {
  struct Case {
    const char* name;
    std::uint32_t packId;
    bool loop;
    std::function<void()> arrange;  // after the engine started
    std::vector<std::string> told;
    bool packLoaded = true;
  };
  const std::string missing = "Qev_Ostrane: sound pack entry 99 not found";
  const std::string refused =
      "Qev_Ostrane: sound pack entry 5 is not an Ogg Vorbis stream the decoder can open";
  // "no pack" loads nothing. arrange runs after start, so the failed call is one the new sound
  // makes. A sound that does not loop gets one report, and a looping one gets none.
  const Case cases[] = {
      {"missing pack id", 99, false, [] {}, {missing}},
      {"missing pack id, looping", 99, true, [] {}, {missing}},
      {"no pack", 1, false, [] {}, {}, false},
      {"not an Ogg stream", 5, false, [] {}, {refused}},
      {"damaged audio", 6, false, [] {}, {}},
      {"voice not created", 1, false, [] { xaudio2_host::failCall(Call::CreateSourceVoice); }, {}},
      {"first submission", 3, false, [] { xaudio2_host::failCall(Call::SubmitSourceBuffer); }, {}},
      {"third submission",
       3,
       false,
       [] { xaudio2_host::failCall(Call::SubmitSourceBuffer, 2); },
       {}},
      {"submission at a refill",
       3,
       false,
       [] { xaudio2_host::failCall(Call::SubmitSourceBuffer, 3); },
       {}},
      {"empty stream", 4, false, [] {}, {}},
      {"empty stream, looping", 4, true, [] {}, {}},
  };
  ToldLines told;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig rig(c.packLoaded ? fixturePack() : std::vector<soundpack::PackSource>{});
    ASSERT_TRUE(rig.start());
    c.arrange();
    const std::int32_t id = rig.engine.createSound(c.packId, c.loop);
    ASSERT_GT(id, 0);
    rig.engine.play(id);
    // Four buffers' worth of frames in 32768-frame steps, enough for the long sound to reach a
    // refill.
    rig.run(4 * fixtures::kMonoFramesPerBuffer, 32768);
    if (c.loop) {
      EXPECT_THAT(rig.ends(), IsEmpty());
    } else {
      // The report carries the pack id that was asked for, even 99, which names no entry.
      EXPECT_THAT(rig.ends(), ElementsAre(SoundEnd{static_cast<std::int32_t>(c.packId), id}));
    }
    EXPECT_EQ(rig.engine.liveCount(), 0);
    EXPECT_THAT(xaudio2_host::sourceVoices(), IsEmpty());
    // take also clears the list, so the next case starts with no lines.
    EXPECT_EQ(told.take(), c.told);
  }
}

// A script asking every frame for an entry the pack lacks: one line per
// entry, told by the time the creation returns, and not again when the
// aircraft is reloaded (the engine shut down and started again).
TEST(SoundEngine, AnEntryThatCannotPlayIsToldOnce) {
  ToldLines told;
  EngineRig rig;
  for (int reload = 0; reload < 2; ++reload) {
    ASSERT_TRUE(rig.start());
    for (int frame = 0; frame < 3; ++frame) {
      // Entry 77 is missing. It is told once, by the time this first creation returns, and not on
      // later frames or after the reload.
      rig.engine.createSound(77, false);
      if (reload == 0 && frame == 0) {
        EXPECT_THAT(told.take(), ElementsAre("Qev_Ostrane: sound pack entry 77 not found"));
      }
      // Entry 5 is not an Ogg stream and entry 78 is missing. Each is told once over both starts.
      rig.engine.createSound(5, true);
      rig.engine.createSound(78, true);
    }
    rig.engine.shutdown();
  }
  // Only the first line for each entry remains, in the order each was first asked for.
  EXPECT_THAT(told.take(),
              ElementsAre("Qev_Ostrane: sound pack entry 5 is not an Ogg Vorbis stream the "
                          "decoder can open",
                          "Qev_Ostrane: sound pack entry 78 not found"));
}

TEST(SoundEngine, ThirtyThirdSoundIsRefusedUntilOneEnds) {
  EngineRig rig;
  ASSERT_TRUE(rig.start());
  std::vector<std::int32_t> ids;
  // kMaxLiveSounds short sounds, none played, so all stay live.
  for (int i = 0; i < kMaxLiveSounds; ++i) ids.push_back(rig.engine.createSound(1, false));
  EXPECT_THAT(ids, ::testing::Each(::testing::Gt(0)));
  EXPECT_EQ(rig.engine.liveCount(), 32);
  // The 33rd is refused with 0.
  EXPECT_EQ(rig.engine.createSound(1, false), 0);
  rig.engine.stop(ids[5]);
  rig.engine.waitForWorker();
  // Stopping a sound frees its slot once the worker has handled it.
  EXPECT_EQ(rig.engine.liveCount(), 31);
  // The refused creation used up no id.
  EXPECT_EQ(rig.engine.createSound(1, false), ids.back() + 1);
}

TEST(SoundEngine, StopTwiceReportsOnce) {
  EngineRig rig;
  ASSERT_TRUE(rig.start());
  const std::int32_t id = rig.engine.createSound(2, false);
  rig.engine.play(id);
  // Later stops, and play after the sound ended, change nothing: there is one report.
  rig.engine.stop(id);
  rig.engine.stop(id);
  rig.engine.waitForWorker();
  rig.engine.stop(id);
  rig.engine.play(id);
  rig.engine.waitForWorker();
  EXPECT_THAT(rig.ends(), ElementsAre(SoundEnd{2, id}));
  EXPECT_EQ(rig.engine.liveCount(), 0);
}

TEST(SoundEngine, StopAllThenShutdownReportsEverySoundThatDoesNotLoop) {
  for (bool stopAllFirst : {true, false}) {
    SCOPED_TRACE(stopAllFirst ? "stop all, then shut down" : "shut down alone");
    EngineRig rig;
    ASSERT_TRUE(rig.start());
    // a plays, b loops and plays, and c never plays.
    const std::int32_t a = rig.engine.createSound(1, false);
    const std::int32_t b = rig.engine.createSound(3, true);
    const std::int32_t c = rig.engine.createSound(2, false);
    rig.engine.play(a);
    rig.engine.play(b);
    rig.run(8192);
    if (stopAllFirst) rig.engine.stopAll();
    rig.engine.shutdown();
    // Both ways report the two sounds that do not loop, in creation order, whether played or not;
    // the looping one is never reported.
    EXPECT_THAT(rig.ends(), ElementsAre(SoundEnd{1, a}, SoundEnd{2, c}));
    EXPECT_EQ(rig.engine.liveCount(), 0);
    EXPECT_FALSE(rig.engine.running());
    EXPECT_FALSE(xaudio2_host::masterVolume());
  }
}

TEST(SoundEngine, EngineDestroyedWhileSoundsPlayEndsCleanly) {
  xaudio2_host::reset();
  SoundPack pack;
  pack.load(fixtures::writePack(fixturePack()) / "Sounds.pk");
  int reported = 0;
  {
    // There is no EngineRig here, so no shutdown call: only the destructor runs.
    SoundEngine engine(pack);
    ASSERT_TRUE(engine.init());
    engine.setEndCallback([&](std::int32_t, std::int32_t) { ++reported; });
    engine.play(engine.createSound(3, false));
  }
  // Destruction ends the sounds without calling the end callback, unlike shutdown.
  EXPECT_EQ(reported, 0);
  EXPECT_THAT(xaudio2_host::sourceVoices(), IsEmpty());
}

TEST(SoundEngine, PauseStopsEveryVoiceAndResumeStartsAllThatAreNotStopping) {
  EngineRig rig;
  ASSERT_TRUE(rig.start());
  // Three looping sounds, so none ends on its own, and one short sound used to hold the worker.
  const std::int32_t played = rig.engine.createSound(3, true);
  const std::int32_t waiting = rig.engine.createSound(2, true);
  const std::int32_t stopping = rig.engine.createSound(3, true);
  const std::int32_t holder = rig.engine.createSound(1, false);
  rig.engine.play(played);
  rig.engine.play(stopping);
  rig.run(4096);
  const auto startedOf = [] {
    std::vector<bool> started;
    for (const auto& v : xaudio2_host::sourceVoices()) started.push_back(v.started);
    return started;
  };
  // Only the two played sounds' voices run.
  EXPECT_THAT(startedOf(), ElementsAre(true, false, true, false));
  rig.engine.pauseAll();
  EXPECT_THAT(startedOf(), ElementsAre(false, false, false, false));
  const auto before = xaudio2_host::sourceVoices().at(0).samplesPlayed;
  // Play while paused does not start the voice, and no samples are played.
  rig.engine.play(played);
  rig.run(4096);
  EXPECT_THAT(startedOf(), ElementsAre(false, false, false, false));
  EXPECT_EQ(xaudio2_host::sourceVoices().at(0).samplesPlayed, before);

  // The worker is held in the holder's end report, so the sound stopped
  // after it is still in the table, being stopped, when the pause ends.
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // released is copied into the callback. entered is set once, only for the holder.
  rig.engine.setEndCallback([&, released](std::int32_t, std::int32_t soundId) {
    if (soundId != holder) return;
    entered.set_value();
    released.wait();
  });
  // The worker handles holder first and blocks in its report, so stopping is still in the table
  // when resume runs.
  rig.engine.stop(holder);
  rig.engine.stop(stopping);
  entered.get_future().wait();
  rig.engine.resumeAll();
  // Holder's voice is already gone. played and the never-played waiting start, and stopping does
  // not.
  EXPECT_THAT(startedOf(), ElementsAre(true, true, false));
  release.set_value();
  rig.engine.waitForWorker();
  // Once released, the worker finishes stopping, and its voice goes too.
  EXPECT_EQ(xaudio2_host::sourceVoices().size(), 2u);
  rig.engine.stop(waiting);
}

TEST(SoundEngine, VolumeAndPitchChangeOnlyBeyondTheThreshold) {
  EngineRig rig;
  ASSERT_TRUE(rig.start());
  // The voice exists when createSound returns, and setVolume and setPitch reach it at once, with
  // no wait for the worker.
  const std::int32_t id = rig.engine.createSound(1, false);
  const auto voice = [] { return xaudio2_host::sourceVoices().at(0); };
  struct Step {
    float value;
    float applied;
  };
  // 1.0005 and 0.5009 are too close to the applied value to change it, 0.5 and 0.502 are applied,
  // and NaN is dropped. Pitch follows the same rule.
  for (const Step& s : {Step{1.0005f, 1.0f}, Step{0.5f, 0.5f}, Step{0.5009f, 0.5f},
                        Step{0.502f, 0.502f}, Step{NAN, 0.502f}}) {
    SCOPED_TRACE(s.value);
    rig.engine.setVolume(id, s.value);
    rig.engine.setPitch(id, s.value);
    EXPECT_EQ(voice().volume, s.applied);
    EXPECT_EQ(voice().frequencyRatio, s.applied);
  }
  rig.engine.setVolume(id + 1, 0.1f);  // names no sound
  EXPECT_EQ(voice().volume, 0.502f);
}

TEST(SoundEngine, MuteAndGlobalVolumeDriveTheMasteringVoice) {
  EngineRig rig;
  rig.engine.setGlobalVolume(0.7f);  // no mastering voice yet: kept out
  ASSERT_TRUE(rig.start());
  // Mute drives the mastering voice to 0, and unmute restores the global volume.
  rig.engine.setMuted(true);
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.0f);
  rig.engine.setMuted(false);
  EXPECT_EQ(xaudio2_host::masterVolume(), 1.0f);
  rig.engine.setMuted(true);
  rig.engine.setGlobalVolume(0.3f);  // applied even while muted
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.3f);
  // Muting again after the volume change drops it to 0 once more.
  rig.engine.setMuted(true);
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.0f);
  rig.engine.setGlobalVolume(NAN);  // ignored: the global volume stays 0.3
  rig.engine.setMuted(false);
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.3f);
}

// The aircraft reloaded: the engine started again takes up what the last one
// had, whatever happened to those while no engine ran.
TEST(SoundEngine, RestartedEngineKeepsVolumeMuteAndPause) {
  EngineRig rig;
  ASSERT_TRUE(rig.start());
  rig.engine.setGlobalVolume(0.25f);
  rig.engine.shutdown();
  // The new mastering voice starts at the volume set before shutdown.
  ASSERT_TRUE(rig.engine.init());
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.25f);

  rig.engine.setMuted(true);
  rig.engine.shutdown();
  ASSERT_TRUE(rig.engine.init());
  // Mute also survives: a muted restart starts silent, and unmuting restores 0.25.
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.0f);
  rig.engine.setMuted(false);
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.25f);

  // Restarts, then tells whether a looping sound's voice starts as soon as play is called. It
  // stops and drains the sound before returning.
  const auto playsAfterRestart = [&rig] {
    rig.engine.shutdown();
    EXPECT_TRUE(rig.engine.init());
    const std::int32_t id = rig.engine.createSound(3, true);
    rig.engine.play(id);
    const bool started = xaudio2_host::sourceVoices().at(0).started;
    rig.engine.stop(id);
    rig.engine.waitForWorker();
    return started;
  };
  rig.engine.pauseAll();
  EXPECT_FALSE(playsAfterRestart());
  rig.engine.resumeAll();
  EXPECT_TRUE(playsAfterRestart());
  // The simulation paused and went on while no engine ran.
  rig.engine.shutdown();
  // pauseAll and resumeAll called with no engine running still set what the next start uses.
  rig.engine.pauseAll();
  EXPECT_FALSE(playsAfterRestart());
  rig.engine.shutdown();
  rig.engine.resumeAll();
  EXPECT_TRUE(playsAfterRestart());
}

#if !QEV_HOST_32BIT
TEST(SoundEngine, EmitterPansMonoSoundsOnly) {
  EngineRig rig;
  ASSERT_TRUE(rig.start());
  const std::int32_t mono = rig.engine.createSound(1, false);
  const std::int32_t stereo = rig.engine.createSound(2, false);
  // The same emitter is set on a mono sound and a stereo one.
  rig.engine.setEmitter(mono, 2.0f, 0.0f, 0.0f, 0.0f);
  rig.engine.setEmitter(stereo, 2.0f, 0.0f, 0.0f, 0.0f);
  const auto voices = xaudio2_host::sourceVoices();
  // The mono voice's matrix becomes 0 to the left and 0.5 to the right, and the stereo voice keeps
  // the identity.
  EXPECT_THAT(voices.at(0).outputMatrix,
              ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.0f, 0.5f}));
  EXPECT_THAT(voices.at(1).outputMatrix, ElementsAre(1.0f, 0.0f, 0.0f, 1.0f));

  // The mix follows: the left channel falls silent, the right carries half.
  const auto pcm = fixtures::decode(fixtures::shortMono());
  rig.engine.play(mono);
  rig.run(4096);
  const auto right = rig.channel(1);
  EXPECT_THAT(rig.channel(0), ::testing::Each(::testing::FloatNear(0.0f, 0.01f)));
  // Sample 100 of the right channel is half the decoded sample.
  EXPECT_FLOAT_EQ(right.at(100), pcm.at(100) * 0.5f);
}

// A positioning instance that could not be set up is never calculated with:
// sounds keep the levels they were created with, and still play.
TEST(SoundEngine, EmitterIsIgnoredWhenPositioningCannotStart) {
  EngineRig rig;
  // The positioning setup fails, yet start succeeds.
  xaudio2_host::failCall(Call::X3DAudioInitialize);
  ASSERT_TRUE(rig.start());
  const std::int32_t mono = rig.engine.createSound(1, false);
  ASSERT_NE(mono, 0);
  const auto created = xaudio2_host::sourceVoices().at(0).outputMatrix;
  rig.engine.setEmitter(mono, 2.0f, 0.0f, 0.0f, 0.0f);
  // The matrix stays as it was created.
  EXPECT_EQ(xaudio2_host::sourceVoices().at(0).outputMatrix, created);
  rig.engine.play(mono);
  // The sound still starts.
  EXPECT_TRUE(xaudio2_host::sourceVoices().at(0).started);
}
#endif

}  // namespace
