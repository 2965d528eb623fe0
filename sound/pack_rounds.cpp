#include "sound/pack_rounds.h"

#include <cstring>

#include "sound/pack_format.h"

namespace {

constexpr std::size_t kRound = kPackRotations.size();

}  // namespace

// A round at a time, taken into registers, so each rotation is a constant.
void unscrambleRoundsWordByWord(std::uint8_t* data, std::size_t rounds) {
  for (std::size_t r = 0; r < rounds; ++r) {
    std::uint8_t* at = data + 4 * kRound * r;
    std::uint32_t round[kRound];
    std::memcpy(round, at, sizeof round);
#pragma GCC unroll 32
    for (std::size_t k = 0; k < kRound; ++k) round[k] = rotateLeft(round[k], kPackRotations[k]);
    std::memcpy(at, round, sizeof round);
  }
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

bool hasAvx2Rounds() {
  // Asked once; the init makes the answer sound even before the runtime's
  // own start-up has asked the processor.
  static const bool avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return avx2;
}

namespace {

using Lanes = std::uint32_t __attribute__((vector_size(32)));
constexpr std::size_t kLanes = sizeof(Lanes) / sizeof(std::uint32_t);
constexpr std::size_t kVectors = kRound / kLanes;

}  // namespace

// Eight words at once: AVX2 shifts each lane by its own amount, so a round
// is four loads, twelve shifts and ors, and four stores. The module itself
// is built for any x86 processor; only this function asks for AVX2.
[[gnu::target("avx2")]] void unscrambleRoundsAvx2(std::uint8_t* data, std::size_t rounds) {
  Lanes left[kVectors];
  Lanes right[kVectors];
  for (std::size_t v = 0; v < kVectors; ++v) {
    for (std::size_t k = 0; k < kLanes; ++k) {
      const std::uint32_t amount = kPackRotations[kLanes * v + k] % 32;
      left[v][k] = amount;
      right[v][k] = (32 - amount) % 32;  // an amount of 0 shifts both ways by 0
    }
  }
  for (std::size_t r = 0; r < rounds; ++r) {
    std::uint8_t* at = data + 4 * kRound * r;
    for (std::size_t v = 0; v < kVectors; ++v) {
      Lanes words;
      std::memcpy(&words, at + sizeof(Lanes) * v, sizeof words);
      words = (words << left[v]) | (words >> right[v]);
      std::memcpy(at + sizeof(Lanes) * v, &words, sizeof words);
    }
  }
}

#else

bool hasAvx2Rounds() { return false; }
void unscrambleRoundsAvx2(std::uint8_t* data, std::size_t rounds) {
  unscrambleRoundsWordByWord(data, rounds);
}

#endif

void unscrambleRounds(std::uint8_t* data, std::size_t rounds) {
  if (hasAvx2Rounds()) {
    unscrambleRoundsAvx2(data, rounds);
  } else {
    unscrambleRoundsWordByWord(data, rounds);
  }
}
