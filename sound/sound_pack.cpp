#include "sound/sound_pack.h"

#include <fstream>

#include "sound/pack_format.h"
#include "sound/pack_unscramble.h"

namespace {

constexpr std::uint64_t kCountBytes = 4;
constexpr std::uint64_t kEntryBytes = 12;

// The whole file in one read, into memory that is not filled first; empty
// when it cannot be read whole.
qev::os::LargeBuffer readWhole(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size == 0) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return {};
  qev::os::LargeBuffer bytes(size);
  if (bytes.size() != size) return {};
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (static_cast<std::uint64_t>(in.gcount()) != size) return {};
  return bytes;
}

}  // namespace

void SoundPack::load(const std::filesystem::path& file) {
  bytes_ = {};
  index_.clear();
  qev::os::LargeBuffer read = readWhole(file);
  const std::size_t size = read.size();
  if (size < kCountBytes) return;
  const std::span<std::uint8_t> bytes(read.data(), size);

  const std::uint64_t count = rotateLeft(loadWord(bytes.data()), kPackCountRotation);
  if (kCountBytes + kEntryBytes * count > size) return;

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
  unscrambleEntries(bytes, index_);
  bytes_ = std::move(read);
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
