#include "simhost/staged_file.h"

#include <system_error>

namespace simhost {

StagedFile::StagedFile(std::filesystem::path target)
    : target_(std::move(target)), temporary_(target_.string() + ".tmp") {}

StagedFile::~StagedFile() {
  if (committed_) return;
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

bool StagedFile::commit(std::string& reason) {
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) {
    reason = error.message();
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace simhost
