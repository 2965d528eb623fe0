// Unscrambling a loaded pack's entries in place.
#pragma once

#include <cstdint>
#include <map>
#include <span>

#include "sound/sound_pack.h"

// Unscrambles the data of every entry (each lying inside `pack`) in place:
// whole words from the entry's offset, each rotated by its amount, and for
// the last word's missing bytes the pack as it stands after the entry (zero
// past its end), so they are already unscrambled when an entry of a lower
// pack id holds them. Entries go in pack-id order, and each byte is written
// once, by the first entry that covers it.
//
// An entry that shares no byte with another is unscrambled a word at a time
// straight in the pack. Entries that overlap take the byte path over a copy
// of the bytes they span, so none changes another's data and hostile
// overlaps cost no more than the pack's size.
void unscrambleEntries(std::span<std::uint8_t> pack,
                       const std::map<std::uint32_t, PackIndexEntry>& entries);
