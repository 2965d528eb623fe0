#include "sound/pack_unscramble.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <vector>

#include "sound/pack_format.h"
#include "sound/pack_rounds.h"

namespace {

// Disjoint byte ranges [begin, end), merged as they are added.
class ByteRanges {
 public:
  // Calls gap(begin, end) for each part of [begin, end) that no range covers.
  template <typename Gap>
  void forEachGap(std::uint64_t begin, std::uint64_t end, Gap gap) const {
    std::uint64_t at = begin;
    auto it = ranges_.upper_bound(at);
    if (it != ranges_.begin()) at = std::max(at, std::prev(it)->second);
    while (at < end) {
      const std::uint64_t gapEnd = it == ranges_.end() ? end : std::min(end, it->first);
      if (at < gapEnd) gap(at, gapEnd);
      if (it == ranges_.end()) break;
      at = std::max(at, it->second);
      ++it;
    }
  }

  void add(std::uint64_t begin, std::uint64_t end) {
    if (begin >= end) return;
    auto it = ranges_.upper_bound(begin);
    if (it != ranges_.begin() && std::prev(it)->second >= begin) --it;
    while (it != ranges_.end() && it->first <= end) {
      begin = std::min(begin, it->first);
      end = std::max(end, it->second);
      it = ranges_.erase(it);
    }
    ranges_.emplace(begin, end);
  }

 private:
  std::map<std::uint64_t, std::uint64_t> ranges_;  // begin -> end
};

std::uint64_t endOf(const PackIndexEntry& entry) {
  return std::uint64_t{entry.offset} + entry.length;
}

// The pack ids of entries that share a byte with another entry.
std::vector<std::uint32_t> overlappingIds(const std::map<std::uint32_t, PackIndexEntry>& entries) {
  std::vector<std::pair<PackIndexEntry, std::uint32_t>> byOffset;
  byOffset.reserve(entries.size());
  for (const auto& [id, entry] : entries)
    if (entry.length > 0) byOffset.emplace_back(entry, id);
  std::sort(byOffset.begin(), byOffset.end(),
            [](const auto& a, const auto& b) { return a.first.offset < b.first.offset; });
  // Sorted by offset, an entry overlaps an earlier one when it starts before
  // the furthest end so far, and a later one when the next starts before its
  // own end.
  std::vector<std::uint32_t> ids;
  std::uint64_t furthestEnd = 0;
  for (std::size_t i = 0; i < byOffset.size(); ++i) {
    const auto& [entry, id] = byOffset[i];
    const bool overlapsEarlier = entry.offset < furthestEnd;
    const bool overlapsLater =
        i + 1 < byOffset.size() && byOffset[i + 1].first.offset < endOf(entry);
    if (overlapsEarlier || overlapsLater) ids.push_back(id);
    furthestEnd = std::max(furthestEnd, endOf(entry));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::uint32_t readWord(const std::uint8_t* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  } else {
    return loadWord(bytes);
  }
}

void writeWord(std::uint8_t* bytes, std::uint32_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes, &word, sizeof word);
  } else {
    storeWord(bytes, word);
  }
}

void unscrambleWord(std::uint8_t* data, std::uint64_t j) {
  writeWord(data + 4 * j, rotateLeft(readWord(data + 4 * j), packRotation(j)));
}

// The whole words of an entry that shares no byte, in place; on a
// little-endian machine its whole rounds go at full speed.
void unscrambleWords(std::uint8_t* data, std::size_t words) {
  constexpr std::size_t kRound = kPackRotations.size();
  std::size_t j = 0;
  if constexpr (std::endian::native == std::endian::little) {
    unscrambleRounds(data, words / kRound);
    j = words / kRound * kRound;
  }
  for (; j < words; ++j) unscrambleWord(data, j);
}

// The last, partial word of an entry: its own bytes, then the pack as it
// stands after it (zero past the end); only the entry's bytes are written.
void unscrambleLastWord(std::span<std::uint8_t> pack, const PackIndexEntry& entry) {
  const std::size_t whole = entry.length / 4;
  const std::uint64_t at = entry.offset + 4 * std::uint64_t{whole};
  const std::uint64_t end = endOf(entry);
  if (at == end) return;
  std::uint8_t word[4] = {0, 0, 0, 0};
  for (std::uint64_t b = at; b < std::min<std::uint64_t>(at + 4, pack.size()); ++b)
    word[b - at] = pack[b];
  storeWord(word, rotateLeft(loadWord(word), packRotation(whole)));
  std::copy(word, word + (end - at), pack.begin() + static_cast<std::ptrdiff_t>(at));
}

// The byte path, for entries that overlap: `stored` holds the pack's bytes
// from `storedBegin` as read, since another entry may have unscrambled some
// of this entry's bytes already; only bytes no earlier entry covered
// (`unscrambled`) are written.
void unscrambleOverlapping(std::span<std::uint8_t> pack, const PackIndexEntry& entry,
                           const std::vector<std::uint8_t>& stored, std::uint64_t storedBegin,
                           ByteRanges& unscrambled) {
  const std::uint64_t size = pack.size();
  const std::uint64_t begin = entry.offset;
  const std::uint64_t end = endOf(entry);
  unscrambled.forEachGap(begin, end, [&](std::uint64_t gapBegin, std::uint64_t gapEnd) {
    for (std::uint64_t j = (gapBegin - begin) / 4; begin + 4 * j < gapEnd; ++j) {
      const std::uint64_t at = begin + 4 * j;
      std::uint8_t word[4] = {0, 0, 0, 0};
      for (std::uint64_t b = at; b < std::min(at + 4, size); ++b)
        word[b - at] = b < end ? stored[b - storedBegin] : pack[b];
      storeWord(word, rotateLeft(loadWord(word), packRotation(j)));
      for (std::uint64_t b = std::max(at, gapBegin); b < std::min(at + 4, gapEnd); ++b)
        pack[b] = word[b - at];
    }
  });
  unscrambled.add(begin, end);
}

}  // namespace

void unscrambleEntries(std::span<std::uint8_t> pack,
                       const std::map<std::uint32_t, PackIndexEntry>& entries) {
  const std::vector<std::uint32_t> overlapping = overlappingIds(entries);
  // The bytes the overlapping entries span, as read: none in a pack that
  // keeps its entries apart, as the packer writes them.
  std::uint64_t storedBegin = pack.size();
  std::uint64_t storedEnd = 0;
  for (std::uint32_t id : overlapping) {
    const PackIndexEntry& entry = entries.at(id);
    storedBegin = std::min<std::uint64_t>(storedBegin, entry.offset);
    storedEnd = std::max(storedEnd, endOf(entry));
  }
  std::vector<std::uint8_t> stored;
  if (storedBegin < storedEnd)
    stored.assign(pack.begin() + static_cast<std::ptrdiff_t>(storedBegin),
                  pack.begin() + static_cast<std::ptrdiff_t>(storedEnd));

  ByteRanges unscrambled;
  for (const auto& [id, entry] : entries) {
    if (std::binary_search(overlapping.begin(), overlapping.end(), id)) {
      unscrambleOverlapping(pack, entry, stored, storedBegin, unscrambled);
    } else {
      unscrambleWords(pack.data() + entry.offset, entry.length / 4);
      unscrambleLastWord(pack, entry);
    }
  }
}
