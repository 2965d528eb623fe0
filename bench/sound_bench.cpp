// The sound worker's own CPU time per second of sound played, for one sound
// and for 32 at once, beside the CPU time of a plain vorbisfile decode of
// the same stream per second of sound. Only the worker's thread is counted:
// the stand-in mixer runs on the audio platform's thread and is reported on
// a line of its own, as wall time of the whole engine (worker, mixer and the
// hand-offs between them) against the same decode.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/paired_ratio.h"
#include "platform/audio/audio_host.h"
#include "platform/os/thread_cpu_clock.h"
#include "sound/pack_stream.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"
#include "tools/soundgen/ogg_encoder.h"
#include "tools/soundpack/pack_writer.h"

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::size_t kStreamSeconds = 6;
constexpr std::uint64_t kStepFrames = 4096;
// Stereo frames in one of a sound's stream buffers: the worker decodes a
// buffer at a time, so each measured stretch is whole buffers long.
constexpr std::uint64_t kBufferFrames = kStreamBufferBytes / 4;
constexpr std::uint64_t kSegmentFrames = 8 * kBufferFrames;

const std::vector<std::uint8_t>& stream() {
  static const auto bytes =
      soundgen::encodeOggVorbis(soundgen::noise(3, kRate * kStreamSeconds, 2, kRate), 0.4f, 3);
  return bytes;
}

double cpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Memory {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at;
};

std::size_t readMemory(void* to, std::size_t size, std::size_t count, void* data) {
  auto* m = static_cast<Memory*>(data);
  const std::size_t n = std::min(size * count, m->bytes->size() - m->at);
  std::memcpy(to, m->bytes->data() + m->at, n);
  m->at += n;
  return n;
}

// This thread's CPU seconds (or wall seconds) per second of sound for one
// whole decode of the stream. Opening the stream (reading its headers and
// setting up the decoder) is left out, as the worker's measured stretches
// hold no opening either: both sides time decoding only.
double plainDecode(bool wall) {
  static std::vector<char> buffer(kStreamBufferBytes);
  Memory memory{&stream(), 0};
  OggVorbis_File file;
  ov_open_callbacks(&memory, &file, nullptr, 0, {readMemory, nullptr, nullptr, nullptr});
  const double began = wall ? wallSeconds() : cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  int section = 0;
  std::size_t bytes = 0;
  for (long got; (got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1,
                                &section)) > 0;)
    bytes += static_cast<std::size_t>(got);
  const double spent = (wall ? wallSeconds() : cpuSeconds(CLOCK_THREAD_CPUTIME_ID)) - began;
  ov_clear(&file);
  benchmark::DoNotOptimize(bytes);
  return spent / (static_cast<double>(bytes) / (4.0 * kRate));
}

// An engine playing `sounds` looping copies of the stream from a pack.
class PlayingEngine {
 public:
  explicit PlayingEngine(int sounds) : sounds_(sounds) {
    folder_ = std::filesystem::temp_directory_path() /
              ("qev-sound-bench-" + std::to_string(getpid()) + "-" + std::to_string(sounds));
    std::filesystem::create_directories(folder_);
    const auto bytes = soundpack::buildSoundPack({{1, stream()}});
    std::ofstream(folder_ / "Sounds.pk", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    xaudio2_host::reset();
    pack_.load(folder_ / "Sounds.pk");
    engine_.init();
    for (int i = 0; i < sounds; ++i) engine_.play(engine_.createSound(1, true));
    play(kBufferFrames);  // past the first buffers, decoded at the start
  }
  ~PlayingEngine() {
    engine_.shutdown();
    std::filesystem::remove_all(folder_);
  }

  // The worker's CPU seconds per second of sound over one stretch.
  double workerCost() {
    const qev::os::ThreadCpuClock worker = engine_.workerCpuClock();
    const auto began = worker.now();
    play(kSegmentFrames);
    return std::chrono::duration<double>(worker.now() - began).count() / soundSeconds();
  }
  // Wall seconds per second of sound over one stretch: the worker, the
  // stand-in mixer and the hand-offs between the threads.
  double wholeCost() {
    const double began = wallSeconds();
    play(kSegmentFrames);
    return (wallSeconds() - began) / soundSeconds();
  }

 private:
  void play(std::uint64_t frames) {
    for (std::uint64_t done = 0; done < frames; done += kStepFrames) {
      xaudio2_host::pump(kStepFrames);
      engine_.waitForWorker();
    }
  }
  double soundSeconds() const { return sounds_ * static_cast<double>(kSegmentFrames) / kRate; }

  int sounds_;
  std::filesystem::path folder_;
  SoundPack pack_;
  SoundEngine engine_{pack_};
};

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = bench::pairsArgument(argc, argv, 31);
  // Both sides run on one processor: the worker and the plain decode then
  // meet the same clock speed and the same neighbours, which on a shared
  // machine differ from one processor to the next. The engine's threads,
  // made later, inherit it.
  if (const int processor = sched_getcpu(); processor >= 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  plainDecode(false);  // the stream is encoded before anything is timed
  for (int sounds : {1, 32}) {
    PlayingEngine engine(sounds);
    const int pairs = sounds == 1 ? repetitions : std::max(3, repetitions / 3);
    const auto worker = bench::pairedRatio(
        pairs, [&] { return engine.workerCost(); }, [] { return plainDecode(false); });
    const auto whole = bench::pairedRatio(
        pairs, [&] { return engine.wholeCost(); }, [] { return plainDecode(true); });
    const std::string label = std::to_string(sounds) + " sound(s): ";
    bench::printRatio((label + "worker CPU per second of sound / plain decode CPU").c_str(), worker,
                      "<= 1.1");
    bench::printRatio(
        (label + "engine wall time with the stand-in mixer per second of sound / plain decode")
            .c_str(),
        whole, "none, for information");
  }
  return 0;
}
