// The state files that were there at the load but could not be read (an I/O
// error, a file another program holds open). Such a file may hold the only
// copy of what it keeps, so the store never writes over it for the rest of
// the module's life: each save of it is left out and reported instead.
#pragma once

#include <filesystem>
#include <vector>

class UnreadableFiles {
 public:
  // Keeps `path` from being written; says so on stderr once.
  void add(const std::filesystem::path& path);

  // True when `path` may be written; false, reported as a skipped write,
  // when it could not be read at the load.
  bool mayWrite(const std::filesystem::path& path) const;

 private:
  std::vector<std::filesystem::path> paths_;
};
