// The family's sound pack "Sounds.pk": every sound's Ogg Vorbis stream with a
// scrambled index, read whole at start and served from memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "platform/os/large_buffer.h"

struct PackIndexEntry {
  std::uint32_t length = 0;
  std::uint32_t offset = 0;  // from the start of the file
};

// What a load found, so the module can tell an aircraft maker why it plays
// no sounds.
enum class PackLoad {
  Loaded,      // the file was read; entries whose data lie outside it are left out
  Missing,     // no such file
  Unreadable,  // the file (or a folder in its place) could not be read
  Damaged,     // too short for its entry count or its index
};

class SoundPack {
 public:
  // Replaces the pack with the file's entries. Anything but Loaded leaves the
  // pack empty.
  PackLoad load(const std::filesystem::path& file);

  // True until a file was read (whatever its index held).
  bool empty() const { return bytes_.size() == 0; }
  std::optional<PackIndexEntry> find(std::uint32_t packId) const;
  const std::uint8_t* bytes() const { return bytes_.data(); }
  // The unscrambled data of one entry; empty when the pack does not hold it.
  std::span<const std::uint8_t> entryData(std::uint32_t packId) const;
  std::size_t entryCount() const { return index_.size(); }

 private:
  // The file as read, each entry's data unscrambled in place. Every byte is
  // unscrambled once, by the first entry in pack-id order that covers it, so
  // entries that share or overlap bytes never change one another's data.
  qev::os::LargeBuffer bytes_;
  std::map<std::uint32_t, PackIndexEntry> index_;
};
