/*
 * Parses a sound pack in place. It undoes the count word's rotation, checks that the index of
 * twelve-byte entries fits, then undoes each index word's rotation by its position among all index
 * words. Entries are gathered in a map by pack id, and each one whose bytes lie inside the pack is
 * unscrambled word by word.
 */
#include "tools/soundpack/pack_reader.h"

#include <map>

#include "sound/pack_format.h"

namespace soundpack {
namespace {

constexpr std::uint64_t kCountBytes = 4;
constexpr std::uint64_t kEntryBytes = 12;

std::vector<std::uint8_t> unscrambled(std::span<const std::uint8_t> pack, std::uint32_t offset,
                                      std::uint32_t length) {
  std::vector<std::uint8_t> data(length);
  for (std::uint64_t j = 0; 4 * j < length; ++j) {
    std::uint8_t word[4] = {};
    for (std::uint64_t b = 0; b < 4; ++b) {
      const std::uint64_t at = offset + 4 * j + b;
      // Bytes past the end of the pack stay zero.
      if (at < pack.size()) word[b] = pack[at];
    }
    storeWord(word, rotateLeft(loadWord(word), packRotation(j)));
    for (std::uint64_t b = 0; b < 4 && 4 * j + b < length; ++b) data[4 * j + b] = word[b];
  }
  return data;
}

}  // namespace

std::optional<std::vector<PackedSound>> readSoundPack(std::span<const std::uint8_t> pack) {
  if (pack.size() < kCountBytes) return std::nullopt;
  const std::uint64_t count = rotateLeft(loadWord(pack.data()), kPackCountRotation);
  // The count is at most 2^32-1, so this 64-bit product cannot overflow.
  if (kCountBytes + kEntryBytes * count > pack.size()) return std::nullopt;
  std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> index;  // length, offset
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint32_t words[3];
    for (std::uint64_t w = 0; w < 3; ++w) {
      const std::uint64_t k = 3 * i + w;
      words[w] = rotateLeft(loadWord(pack.data() + kCountBytes + 4 * k), packRotation(k));
    }
    // emplace does not overwrite, so a repeated id keeps its first entry.
    index.emplace(words[0], std::pair{words[1], words[2]});
  }
  std::vector<PackedSound> sounds;
  for (const auto& [packId, place] : index) {
    const auto [length, offset] = place;
    // Summed in 64 bits so that, for example, offset 0xFFFFFFF0 with length 0x20 cannot wrap round
    // and pass the check.
    PackedSound sound{packId, length, std::uint64_t{offset} + length <= pack.size(), {}};
    if (sound.inFile) sound.data = unscrambled(pack, offset, length);
    sounds.push_back(std::move(sound));
  }
  return sounds;
}

}  // namespace soundpack
