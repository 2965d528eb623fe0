/*
 * Checks when, and on which thread, a source voice's buffer callbacks come. RecordingCallback logs
 * each start, end and stream end under its lock, and can keep the audio thread waiting inside
 * OnBufferEnd. Tests submit named buffers, pump the host and compare the log. One test destroys a
 * voice while a callback is held, and another makes each call fail once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <string>
#include <thread>

#include "tests/audio/audio_rig.h"

namespace {

using ::testing::ElementsAre;

// Records the buffer callbacks, and can hold the audio thread inside one.
class RecordingCallback : public IXAudio2VoiceCallback {
 public:
  void OnVoiceProcessingPassStart(UINT32) override {}
  void OnVoiceProcessingPassEnd() override {}
  void OnStreamEnd() override { record("stream end"); }
  void OnBufferStart(void* context) override { record("start " + name(context)); }
  // The thread id is taken for the thread check. With holdNextEnd set, holding is raised and
  // waiters are woken, then the callback blocks until the test clears holdNextEnd.
  void OnBufferEnd(void* context) override {
    record("end " + name(context));
    threadId = std::this_thread::get_id();
    std::unique_lock guard(lock);
    if (holdNextEnd) {
      holding = true;
      changed.notify_all();
      changed.wait(guard, [this] { return !holdNextEnd; });
      holding = false;
    }
  }
  void OnLoopEnd(void*) override {}
  void OnVoiceError(void*, HRESULT) override {}

  std::vector<std::string> events() {
    std::lock_guard guard(lock);
    return log;
  }

  std::mutex lock;
  std::condition_variable changed;
  bool holdNextEnd = false;
  bool holding = false;
  std::thread::id threadId;

 private:
  // A null context logs as "-".
  static std::string name(void* context) {
    return context ? static_cast<const char*>(context) : "-";
  }
  void record(const std::string& event) {
    std::lock_guard guard(lock);
    log.push_back(event);
  }
  std::vector<std::string> log;
};

// These are writable arrays because a buffer's context is a non-const pointer; their text names
// each buffer in the log.
char kA[] = "A";
char kB[] = "B";
char kC[] = "C";

TEST(AudioVoiceCallback, BuffersPlayInOrderAndEndOnTheAudioThread) {
  AudioRig rig;
  RecordingCallback callback;
  IXAudio2SourceVoice* voice = rig.voice(1, 44100, &callback);
  const std::vector<std::int16_t> ten(10, 100);
  ASSERT_EQ(submit(voice, ten, 0, kA), S_OK);
  ASSERT_EQ(submit(voice, ten, XAUDIO2_END_OF_STREAM, kB), S_OK);
  // This empty buffer is accepted because it carries end of stream.
  ASSERT_EQ(submit(voice, {}, XAUDIO2_END_OF_STREAM, kC), S_OK);

  // A stopped voice keeps its buffers.
  ASSERT_TRUE(xaudio2_host::pump(100));
  // The 100 frames pumped before Start are silence: 200 floats, which the output indexes below
  // skip.
  XAUDIO2_VOICE_STATE state{};
  voice->GetState(&state);
  EXPECT_EQ(state.BuffersQueued, 3u);
  EXPECT_EQ(state.pCurrentBufferContext, kA);
  EXPECT_TRUE(callback.events().empty());

  ASSERT_EQ(voice->Start(), S_OK);
  // In 15 frames A's 10 end and B starts; SamplesPlayed is expected to count only A's 10, though B
  // is 5 frames in.
  ASSERT_TRUE(xaudio2_host::pump(15));
  EXPECT_THAT(callback.events(), ElementsAre("start A", "end A", "start B"));
  voice->GetState(&state);
  EXPECT_EQ(state.BuffersQueued, 2u);
  EXPECT_EQ(state.SamplesPlayed, 10u);

  // The empty buffer after the last data ends in the same pass.
  ASSERT_TRUE(xaudio2_host::pump(5));
  // Each end-of-stream buffer is followed by a stream end.
  EXPECT_THAT(callback.events(), ElementsAre("start A", "end A", "start B", "end B", "stream end",
                                             "start C", "end C", "stream end"));
  EXPECT_NE(callback.threadId, std::this_thread::get_id());
  voice->GetState(&state);
  EXPECT_EQ(state.BuffersQueued, 0u);
  EXPECT_EQ(state.SamplesPlayed, 20u);
  auto out = rig.takeOutput();
  // That is 100 + 15 + 5 frames at two floats each; B's last frame is frame 119.
  ASSERT_EQ(out.size(), 2u * 120);
  EXPECT_EQ(out[2 * 100], 100 / 32768.0f);  // first frame after the start
  EXPECT_EQ(out[2 * 119], 100 / 32768.0f);
}

TEST(AudioVoiceCallback, FlushedBuffersEndOnTheNextPass) {
  AudioRig rig;
  RecordingCallback callback;
  IXAudio2SourceVoice* voice = rig.voice(1, 44100, &callback);
  const std::vector<std::int16_t> ten(10, 1);
  ASSERT_EQ(submit(voice, ten, 0, kA), S_OK);
  ASSERT_EQ(submit(voice, ten, 0, kB), S_OK);
  // The queue empties at once, yet the end callbacks come only on the next pump. B's end comes
  // before A's, and there is no start since the voice never ran.
  ASSERT_EQ(voice->FlushSourceBuffers(), S_OK);
  XAUDIO2_VOICE_STATE state{};
  voice->GetState(&state);
  EXPECT_EQ(state.BuffersQueued, 0u);
  ASSERT_TRUE(xaudio2_host::pump(1));
  EXPECT_THAT(callback.events(), ElementsAre("end B", "end A"));
}

TEST(AudioVoiceCallback, DestroyVoiceWaitsForACallbackInProgressAndNoneFollows) {
  AudioRig rig;
  RecordingCallback callback;
  IXAudio2SourceVoice* voice = rig.voice(1, 44100, &callback);
  const std::vector<std::int16_t> two(2, 1);
  const std::vector<std::int16_t> long_(1000, 1);
  ASSERT_EQ(submit(voice, two, 0, kA), S_OK);
  ASSERT_EQ(submit(voice, long_, 0, kB), S_OK);
  // A's end will hold the audio thread while the pump runs on another thread.
  callback.holdNextEnd = true;
  ASSERT_EQ(voice->Start(), S_OK);

  auto pumping = std::async(std::launch::async, [] { xaudio2_host::pump(10); });
  {
    std::unique_lock guard(callback.lock);
    callback.changed.wait(guard, [&] { return callback.holding; });
  }
  std::atomic<bool> destroyed{false};
  std::thread destroyer([&] {
    voice->DestroyVoice();
    destroyed = true;
  });
  // These 50 ms are a window in which DestroyVoice must still be waiting on the held callback.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(destroyed);
  {
    std::lock_guard guard(callback.lock);
    callback.holdNextEnd = false;
    callback.changed.notify_all();
  }
  destroyer.join();
  pumping.get();
  const auto atDestruction = callback.events();
  // B started but never ends. Once the voice is destroyed, pumping 2000 frames (more than B's
  // 1000) adds nothing, and the voice is gone from the host's list.
  EXPECT_THAT(atDestruction, ElementsAre("start A", "end A", "start B"));
  ASSERT_TRUE(xaudio2_host::pump(2000));
  EXPECT_EQ(callback.events(), atDestruction);
  EXPECT_TRUE(xaudio2_host::sourceVoices().empty());
}

TEST(AudioVoiceCallback, EveryCallCanBeMadeToFail) {
  using xaudio2_host::Call;
  struct Case {
    Call call;
    std::function<HRESULT(AudioRig&, IXAudio2SourceVoice*)> make;
  };
  const float levels[2] = {1, 1};
  const std::vector<std::int16_t> one(1, 0);
  const Case cases[] = {
      {Call::Initialize, [](AudioRig& r, auto) { return r.xaudio->Initialize(0, 0); }},
      {Call::GetDeviceDetails,
       [](AudioRig& r, auto) {
         XAUDIO2_DEVICE_DETAILS d{};
         return r.xaudio->GetDeviceDetails(0, &d);
       }},
      {Call::CreateMasteringVoice,
       [](AudioRig& r, auto) {
         IXAudio2MasteringVoice* m = nullptr;
         return r.xaudio->CreateMasteringVoice(&m);
       }},
      {Call::CreateSourceVoice,
       [](AudioRig& r, auto) {
         const WAVEFORMATEX f{WAVE_FORMAT_PCM, 1, 44100, 88200, 2, 16, 0};
         IXAudio2SourceVoice* v = nullptr;
         return r.xaudio->CreateSourceVoice(&v, &f);
       }},
      {Call::SubmitSourceBuffer, [&](AudioRig&, auto v) { return submit(v, one); }},
      {Call::Start, [](AudioRig&, auto v) { return v->Start(); }},
      {Call::Stop, [](AudioRig&, auto v) { return v->Stop(); }},
      {Call::FlushSourceBuffers, [](AudioRig&, auto v) { return v->FlushSourceBuffers(); }},
      {Call::SetVolume, [](AudioRig&, auto v) { return v->SetVolume(0.5f); }},
      {Call::SetFrequencyRatio, [](AudioRig&, auto v) { return v->SetFrequencyRatio(0.5f); }},
      {Call::SetOutputMatrix,
       [&](AudioRig&, auto v) { return v->SetOutputMatrix(nullptr, 1, 2, levels); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.call));
    AudioRig rig;
    IXAudio2SourceVoice* voice = rig.voice(1);
    // The first call made here passes, except that Initialize and CreateMasteringVoice, already
    // made by the rig, may refuse it. The second returns E_FAIL and the third does not.
    xaudio2_host::failCall(c.call, 1, 1);
    const HRESULT first = c.make(rig, voice);
    EXPECT_TRUE(SUCCEEDED(first) || c.call == Call::Initialize ||
                c.call == Call::CreateMasteringVoice);  // already done once
    EXPECT_EQ(c.make(rig, voice), E_FAIL);
    EXPECT_NE(c.make(rig, voice), E_FAIL);
  }
}

}  // namespace
