#include "sound/sound_pack.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <memory>

#include "sound/pack_format.h"

namespace {

constexpr std::uint64_t kCountBytes = 4;
constexpr std::uint64_t kEntryBytes = 12;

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

// The whole file, or why not. A read error (a folder in the pack's place)
// is reported, never thrown: the module runs inside the host.
PackLoad readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                          std::fclose);
  if (!file) return errno == ENOENT || errno == ENOTDIR ? PackLoad::Missing : PackLoad::Unreadable;
  std::uint8_t chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  return std::ferror(file.get()) == 0 ? PackLoad::Loaded : PackLoad::Unreadable;
}

}  // namespace

PackLoad SoundPack::load(const std::filesystem::path& file) {
  bytes_.clear();
  index_.clear();
  std::vector<std::uint8_t> bytes;
  if (const PackLoad read = readWholeFile(file, bytes); read != PackLoad::Loaded) return read;
  const std::uint64_t size = bytes.size();
  if (size < kCountBytes) return PackLoad::Damaged;

  const std::uint64_t count = rotateLeft(loadWord(bytes.data()), kPackCountRotation);
  if (kCountBytes + kEntryBytes * count > size) return PackLoad::Damaged;

  // The first entry of a pack id holds, even when its data leave the file:
  // it is then left out, and the pack id with it.
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint32_t words[3];
    for (std::uint64_t w = 0; w < 3; ++w) {
      const std::uint64_t k = 3 * i + w;
      words[w] = rotateLeft(loadWord(bytes.data() + kCountBytes + 4 * k), packRotation(k));
    }
    index_.emplace(words[0], PackIndexEntry{words[1], words[2]});
  }
  std::erase_if(index_, [size](const auto& item) {
    return std::uint64_t{item.second.offset} + item.second.length > size;
  });

  // Whole words from each entry's offset: the entry's own bytes as stored,
  // and for the last word's missing bytes the pack as it stands after the
  // entry, so they are already unscrambled when an entry of a lower pack id
  // holds them (zero past the end of the file). Each byte is written once,
  // by the first entry in pack-id order that covers it; later entries skip
  // what is already unscrambled, so hostile overlaps cost no more than the
  // file's size.
  const std::vector<std::uint8_t> stored = bytes;
  ByteRanges unscrambled;
  for (const auto& [id, entry] : index_) {
    const std::uint64_t begin = entry.offset;
    const std::uint64_t end = begin + entry.length;
    unscrambled.forEachGap(begin, end, [&](std::uint64_t gapBegin, std::uint64_t gapEnd) {
      for (std::uint64_t j = (gapBegin - begin) / 4; begin + 4 * j < gapEnd; ++j) {
        const std::uint64_t at = begin + 4 * j;
        std::uint8_t word[4] = {0, 0, 0, 0};
        for (std::uint64_t b = at; b < std::min(at + 4, size); ++b)
          word[b - at] = b < end ? stored[b] : bytes[b];
        storeWord(word, rotateLeft(loadWord(word), packRotation(j)));
        for (std::uint64_t b = std::max(at, gapBegin); b < std::min(at + 4, gapEnd); ++b)
          bytes[b] = word[b - at];
      }
    });
    unscrambled.add(begin, end);
  }
  bytes_ = std::move(bytes);
  return PackLoad::Loaded;
}

std::optional<PackIndexEntry> SoundPack::find(std::uint32_t packId) const {
  auto it = index_.find(packId);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

std::span<const std::uint8_t> SoundPack::entryData(std::uint32_t packId) const {
  auto entry = find(packId);
  if (!entry) return {};
  return {bytes_.data() + entry->offset, entry->length};
}
