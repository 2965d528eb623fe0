#include "sound/sound_pack.h"

#include <algorithm>
#include <fstream>

#include "sound/pack_format.h"
#include "sound/pack_unscramble.h"

namespace {

constexpr std::uint64_t kCountBytes = 4;
constexpr std::uint64_t kEntryBytes = 12;

// The file is read in parts of this size, each unscrambled while it is
// still in the cache: small enough to stay there, large enough that the
// reads cost nothing beside the copying.
constexpr std::uint64_t kReadPartBytes = std::uint64_t{512} << 10;

// Reads a file into memory that is not filled first, in parts, so the
// caller can work on each part as it arrives. A read error (a folder in the
// pack's place) is reported, never thrown: the module runs inside the host.
class PackFile {
 public:
  PackLoad open(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return PackLoad::Missing;
    if (!std::filesystem::is_regular_file(status)) return PackLoad::Unreadable;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return PackLoad::Unreadable;
    if (size == 0) return PackLoad::Loaded;
    in_.open(file, std::ios::binary);
    if (!in_.is_open()) return PackLoad::Unreadable;
    bytes_ = qev::os::LargeBuffer(size);
    return bytes_.size() == size ? PackLoad::Loaded : PackLoad::Unreadable;
  }

  // Reads on until the first `end` bytes are in (or the whole file, if it
  // is shorter); false on a read error.
  bool readTo(std::uint64_t end) {
    end = std::min<std::uint64_t>(end, bytes_.size());
    while (read_ < end) {
      const std::uint64_t part = std::min(kReadPartBytes, bytes_.size() - read_);
      in_.read(reinterpret_cast<char*>(bytes_.data() + read_), static_cast<std::streamsize>(part));
      if (static_cast<std::uint64_t>(in_.gcount()) != part) return false;
      read_ += part;
    }
    return true;
  }

  std::uint64_t read() const { return read_; }
  qev::os::LargeBuffer& bytes() { return bytes_; }

 private:
  std::ifstream in_;
  qev::os::LargeBuffer bytes_;
  std::uint64_t read_ = 0;
};

}  // namespace

PackLoad SoundPack::load(const std::filesystem::path& file) {
  bytes_ = {};
  index_.clear();
  PackFile pack;
  if (const PackLoad result = pack.open(file); result != PackLoad::Loaded) return result;
  const std::size_t size = pack.bytes().size();
  if (size < kCountBytes) return PackLoad::Damaged;
  if (!pack.readTo(kCountBytes)) return PackLoad::Unreadable;
  const std::span<std::uint8_t> bytes(pack.bytes().data(), size);

  const std::uint64_t count = rotateLeft(loadWord(bytes.data()), kPackCountRotation);
  if (kCountBytes + kEntryBytes * count > size) return PackLoad::Damaged;
  if (!pack.readTo(kCountBytes + kEntryBytes * count)) return PackLoad::Unreadable;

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

  PackUnscrambler unscrambler(bytes, index_);
  unscrambler.bytesReady(pack.read());
  while (pack.read() < size) {
    if (!pack.readTo(pack.read() + kReadPartBytes)) {
      index_.clear();
      return PackLoad::Unreadable;
    }
    unscrambler.bytesReady(pack.read());
  }
  unscrambler.finish();
  bytes_ = std::move(pack.bytes());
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
