#include "sound/sound_pack.h"

#include <fstream>

#include "sound/pack_format.h"
#include "sound/pack_unscramble.h"

namespace {

constexpr std::uint64_t kCountBytes = 4;
constexpr std::uint64_t kEntryBytes = 12;

// The whole file in one read, into memory that is not filled first, or why
// not. A read error (a folder in the pack's place) is reported, never thrown:
// the module runs inside the host.
PackLoad readWhole(const std::filesystem::path& file, qev::os::LargeBuffer& bytes) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return PackLoad::Missing;
  if (!std::filesystem::is_regular_file(status)) return PackLoad::Unreadable;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return PackLoad::Unreadable;
  if (size == 0) return PackLoad::Loaded;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return PackLoad::Unreadable;
  qev::os::LargeBuffer read(size);
  if (read.size() != size) return PackLoad::Unreadable;
  in.read(reinterpret_cast<char*>(read.data()), static_cast<std::streamsize>(size));
  if (static_cast<std::uint64_t>(in.gcount()) != size) return PackLoad::Unreadable;
  bytes = std::move(read);
  return PackLoad::Loaded;
}

}  // namespace

PackLoad SoundPack::load(const std::filesystem::path& file) {
  bytes_ = {};
  index_.clear();
  qev::os::LargeBuffer read;
  if (const PackLoad result = readWhole(file, read); result != PackLoad::Loaded) return result;
  const std::size_t size = read.size();
  if (size < kCountBytes) return PackLoad::Damaged;
  const std::span<std::uint8_t> bytes(read.data(), size);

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
  unscrambleEntries(bytes, index_);
  bytes_ = std::move(read);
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
