// How fast the sound pack loads: reading the file and unscrambling every
// entry, beside a memcpy of the same number of bytes. The file is read once
// beforehand, so both work from memory (the page cache for the load). The
// ratio is memcpy time / load time: 1 would be a load as fast as a copy.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "bench/paired_ratio.h"
#include "sound/sound_pack.h"
#include "tools/soundpack/pack_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

// About 50 MB in sounds of 300 kB to 1.5 MB, of odd lengths, as a family's
// pack holds them.
std::vector<std::uint8_t> largePack() {
  std::mt19937 random(5);
  std::vector<soundpack::PackSource> sources;
  std::size_t total = 0;
  for (std::uint32_t id = 1; total < 50'000'000; ++id) {
    std::vector<std::uint8_t> data(300'000 + random() % 1'200'000);
    for (auto& b : data) b = static_cast<std::uint8_t>(random());
    total += data.size();
    sources.push_back({id, std::move(data)});
  }
  return soundpack::buildSoundPack(sources);
}

double seconds(Clock::time_point began) {
  return std::chrono::duration<double>(Clock::now() - began).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = bench::pairsArgument(argc, argv, 21);
  const auto folder =
      std::filesystem::temp_directory_path() / ("qev-pack-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "Sounds.pk";
  const std::vector<std::uint8_t> bytes = largePack();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));

  std::vector<std::uint8_t> copy(bytes.size(), 1);
  SoundPack pack;
  pack.load(file);  // into the page cache
  std::size_t entries = pack.entryCount();
  const auto ratio = bench::pairedRatio(
      repetitions,
      [&] {
        const auto began = Clock::now();
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        return seconds(began);
      },
      [&] {
        const auto began = Clock::now();
        SoundPack loaded;
        loaded.load(file);
        const double spent = seconds(began);
        entries = loaded.entryCount();
        return spent;
      });
  std::filesystem::remove_all(folder);
  std::printf("pack: %.1f MB, %zu entries\n", bytes.size() / 1e6, entries);
  bench::printRatio("pack load speed / memcpy speed", ratio, ">= 0.3");
  return copy[bytes.size() / 2] == bytes[bytes.size() / 2] ? 0 : 1;
}
