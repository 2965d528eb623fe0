// Writes "Sounds.pk": the scrambled entry count, the scrambled index, then
// each entry's data scrambled and padded to whole words, so that every entry
// reads back exactly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace soundpack {

struct PackSource {
  std::uint32_t packId = 0;
  std::vector<std::uint8_t> data;  // an Ogg Vorbis stream
};

std::vector<std::uint8_t> buildSoundPack(const std::vector<PackSource>& sources);

// The pieces, for packs laid out by hand.
void appendCount(std::vector<std::uint8_t>& pack, std::uint32_t count);
// Index word k (from 0: id, length, offset of entry 0, then entry 1...).
void appendIndexWord(std::vector<std::uint8_t>& pack, std::size_t k, std::uint32_t word);
// The entry's data scrambled, padded with zero bytes to whole words.
std::vector<std::uint8_t> scrambleEntry(std::span<const std::uint8_t> data);

}  // namespace soundpack
