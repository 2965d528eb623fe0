// The sound worker's cost per second of sound played, for one sound and for
// 32 at once, beside a plain vorbisfile decode of the same data. The engine
// side includes what the audio thread does to play the sound (mixing and
// buffer ends), as the worker cannot run without it. The last line prints
// the ratio of the two per second of sound.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/audio/audio_host.h"
#include "sound/pack_stream.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"
#include "tools/soundgen/ogg_encoder.h"
#include "tools/soundpack/pack_writer.h"

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::size_t kStreamSeconds = 6;
constexpr std::uint64_t kStepFrames = 4096;

using Seconds = std::chrono::duration<double>;

const std::vector<std::uint8_t>& stream() {
  static const auto bytes =
      soundgen::encodeOggVorbis(soundgen::noise(3, kRate * kStreamSeconds, 2, kRate), 0.4f, 3);
  return bytes;
}

// Seconds of wall time per second of sound, by benchmark name.
std::map<std::string, double> costPerSoundSecond;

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

void PlainDecode(benchmark::State& state) {
  std::vector<char> buffer(kStreamBufferBytes);
  Seconds spent{0};
  double soundSeconds = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    Memory memory{&stream(), 0};
    OggVorbis_File file;
    ov_open_callbacks(&memory, &file, nullptr, 0, {readMemory, nullptr, nullptr, nullptr});
    int section = 0;
    std::size_t bytes = 0;
    for (long got; (got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1,
                                  &section)) > 0;)
      bytes += static_cast<std::size_t>(got);
    ov_clear(&file);
    benchmark::DoNotOptimize(bytes);
    spent += std::chrono::steady_clock::now() - began;
    soundSeconds += static_cast<double>(bytes) / (4.0 * kRate);
  }
  costPerSoundSecond["decode"] = spent.count() / soundSeconds;
  state.counters["ms_per_sound_second"] = 1000 * spent.count() / soundSeconds;
}

void EngineWorker(benchmark::State& state) {
  const auto sounds = static_cast<int>(state.range(0));
  const auto folder =
      std::filesystem::temp_directory_path() / ("qev-sound-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    const auto pack = soundpack::buildSoundPack({{1, stream()}});
    std::ofstream(folder / "Sounds.pk", std::ios::binary)
        .write(reinterpret_cast<const char*>(pack.data()),
               static_cast<std::streamsize>(pack.size()));
  }
  xaudio2_host::reset();
  SoundPack pack;
  pack.load(folder / "Sounds.pk");
  SoundEngine engine(pack);
  engine.init();
  for (int i = 0; i < sounds; ++i) engine.play(engine.createSound(1, true));

  Seconds spent{0};
  double soundSeconds = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    for (std::uint64_t frames = 0; frames < kRate; frames += kStepFrames) {
      xaudio2_host::pump(kStepFrames);
      engine.waitForWorker();
    }
    spent += std::chrono::steady_clock::now() - began;
    soundSeconds +=
        sounds * static_cast<double>((kRate + kStepFrames - 1) / kStepFrames * kStepFrames) / kRate;
  }
  engine.shutdown();
  std::filesystem::remove_all(folder);
  costPerSoundSecond["engine/" + std::to_string(sounds)] = spent.count() / soundSeconds;
  state.counters["ms_per_sound_second"] = 1000 * spent.count() / soundSeconds;
}

BENCHMARK(PlainDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineWorker)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto decode = costPerSoundSecond.find("decode");
  if (decode == costPerSoundSecond.end()) return 0;
  for (const auto& [name, cost] : costPerSoundSecond) {
    if (name == "decode") continue;
    std::printf("%s sound(s): engine cost per second of sound / plain decode = %.2f\n",
                name.substr(7).c_str(), cost / decode->second);
  }
  return 0;
}
