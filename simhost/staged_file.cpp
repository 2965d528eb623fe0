/*
 * Stages an output next to its target: the caller writes temporary(), and commit() renames it over
 * the target. A StagedFile destroyed without a successful commit deletes the temporary.
 */
#include "simhost/staged_file.h"

#include <system_error>

namespace simhost {

StagedFile::StagedFile(std::filesystem::path target)
    : target_(std::move(target)), temporary_(target_) {
  // += extends the last name component rather than adding a path element, so "out.wav" stages as
  // "out.wav.tmp".
  temporary_ += ".tmp";
}

StagedFile::~StagedFile() {
  // After a commit the temporary's name is the target's, so removing it here would delete the
  // finished output.
  if (committed_) return;
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

bool StagedFile::commit(std::string& reason) {
  namespace fs = std::filesystem;
  std::error_code error;
  // symlink_status does not follow links, so a link at the target gives a non-regular type and is
  // refused instead of replaced.
  const auto type = fs::symlink_status(target_, error).type();
  if (type != fs::file_type::regular && type != fs::file_type::not_found) {
    reason = "not a regular file";
    return false;
  }
  fs::rename(temporary_, target_, error);
  if (error) {
    reason = error.message();
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace simhost
