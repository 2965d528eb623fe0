// Unscrambling a loaded pack's entries in place.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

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

// The same bytes, unscrambled while the pack is being read. As each part of
// the file arrives (bytesReady), the whole words of entries apart are done
// while they are still in the cache, rather than in a second pass over the
// whole pack; finish() does the rest in pack-id order. A word another
// entry's last word reads waits for finish(), so it is read as it would
// stand entry by entry. A pack whose entries overlap waits for finish()
// whole and takes unscrambleEntries.
class PackUnscrambler {
 public:
  // `entries` must outlive the unscrambler.
  PackUnscrambler(std::span<std::uint8_t> pack,
                  const std::map<std::uint32_t, PackIndexEntry>& entries);

  // The pack's bytes [0, end) now hold the file's.
  void bytesReady(std::uint64_t end);
  // Once the whole pack holds the file's bytes.
  void finish();

 private:
  struct Run {
    std::uint64_t offset = 0;
    std::uint64_t done = 0;   // words unscrambled, from the entry's first
    std::uint64_t words = 0;  // the entry's whole words
  };

  std::span<std::uint8_t> pack_;
  const std::map<std::uint32_t, PackIndexEntry>& entries_;
  bool overlapping_ = false;
  std::vector<Run> runs_;  // by offset
  std::size_t current_ = 0;
  std::vector<std::uint32_t> waitingFirstWords_;  // pack ids, sorted
};
