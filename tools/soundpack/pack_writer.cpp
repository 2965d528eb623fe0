/*
 * Builds a sound pack in the layout that readSoundPack parses. First comes the count word, then
 * three index words per source, each rotated right by its running index k, then each source's
 * data. The data is padded and scrambled with rotations counted from the entry's own first word.
 */
#include "tools/soundpack/pack_writer.h"

#include <stdexcept>

#include "sound/pack_format.h"

namespace soundpack {
namespace {

void appendWord(std::vector<std::uint8_t>& pack, std::uint32_t word) {
  std::uint8_t bytes[4];
  storeWord(bytes, word);
  pack.insert(pack.end(), bytes, bytes + 4);
}

}  // namespace

void appendCount(std::vector<std::uint8_t>& pack, std::uint32_t count) {
  appendWord(pack, rotateRight(count, kPackCountRotation));
}

void appendIndexWord(std::vector<std::uint8_t>& pack, std::size_t k, std::uint32_t word) {
  appendWord(pack, rotateRight(word, packRotation(k)));
}

std::vector<std::uint8_t> scrambleEntry(std::span<const std::uint8_t> data) {
  // Padded with zeros to whole words.
  std::vector<std::uint8_t> out(data.begin(), data.end());
  // Rounds up to a multiple of four, so 5 bytes become 8.
  out.resize((out.size() + 3) / 4 * 4, 0);
  for (std::size_t j = 0; j < out.size() / 4; ++j)
    storeWord(&out[4 * j], rotateRight(loadWord(&out[4 * j]), packRotation(j)));
  return out;
}

std::vector<std::uint8_t> buildSoundPack(const std::vector<PackSource>& sources) {
  // Data starts after the count and index; with two sources it starts at byte 28.
  std::uint64_t offset = 4 + 12 * std::uint64_t{sources.size()};
  std::vector<std::uint8_t> pack;
  appendCount(pack, static_cast<std::uint32_t>(sources.size()));
  std::size_t k = 0;
  for (const PackSource& source : sources) {
    // Refuses any entry whose unpadded end would not fit the 32-bit offset and length fields.
    if (offset + source.data.size() > UINT32_MAX)
      throw std::length_error("a sound pack holds at most 4 GiB");
    appendIndexWord(pack, k++, source.packId);
    appendIndexWord(pack, k++, static_cast<std::uint32_t>(source.data.size()));
    appendIndexWord(pack, k++, static_cast<std::uint32_t>(offset));
    // Advances by the padded size so that each offset matches what scrambleEntry emits.
    offset += (source.data.size() + 3) / 4 * 4;
  }
  for (const PackSource& source : sources) {
    const auto scrambled = scrambleEntry(source.data);
    pack.insert(pack.end(), scrambled.begin(), scrambled.end());
  }
  return pack;
}

}  // namespace soundpack
