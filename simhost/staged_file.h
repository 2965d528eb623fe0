// An output file written beside its place, as FILE.tmp, and renamed over
// FILE only when the run has ended: a run that does not start, or a write
// that fails, leaves an existing FILE as it was. FILE is a regular file or a
// new path (output_place.h), and the rename replaces nothing else.
#pragma once

#include <filesystem>
#include <string>

namespace simhost {

class StagedFile {
 public:
  explicit StagedFile(std::filesystem::path target);
  // The temporary file goes unless it was put in place.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  const std::filesystem::path& target() const { return target_; }
  // Where to write.
  const std::filesystem::path& temporary() const { return temporary_; }

  // Renames the closed temporary file over the target; false, with the
  // operating system's reason, when it cannot, or when the target has
  // meanwhile become something other than a regular file.
  bool commit(std::string& reason);

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  bool committed_ = false;
};

}  // namespace simhost
