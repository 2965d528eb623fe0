// Reads a "Sounds.pk" back, as the module reads it, for the packer's list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace soundpack {

struct PackedSound {
  std::uint32_t packId = 0;
  std::uint32_t length = 0;        // bytes of its data
  bool inFile = true;              // false: its data leave the file, so the module leaves it out
  std::vector<std::uint8_t> data;  // unscrambled; empty when not in the file
};

// The entries in ascending pack-id order, the first of each pack id as the
// module keeps it; none when the file is too short for its index. A last
// partial word is completed with the bytes that follow the entry as they
// lie in the file: exact for the packs this tool writes, whose entries are
// padded to whole words.
std::optional<std::vector<PackedSound>> readSoundPack(std::span<const std::uint8_t> pack);

}  // namespace soundpack
