#include "installer/file_writing.h"

#include <cstdint>
#include <span>

#include "platform/os/file_system.h"
#include "platform/os/replace_target.h"

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  return qev::os::readWholeFile(path, error);
}

std::filesystem::path temporaryFileFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".qevtmp";
  return temporary;
}

WriteResult replaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  // A link stays a link: what it points at gets the new content. A file
  // the user protected from writing is not replaced behind their back.
  const std::optional<std::filesystem::path> resolved = qev::os::replacementTarget(path);
  if (!resolved || qev::os::isWriteProtected(*resolved)) return WriteResult::CannotOpen;
  // Replacing a file must not widen or narrow who may read it. A mode that
  // cannot be copied leaves the new file with the default one: the content
  // is what matters, so that alone does not fail the write.
  const auto outcome = qev::os::replaceFileDurably(
      *resolved, temporaryFileFor(*resolved),
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
      qev::os::KeepMode::WhenPossible);
  if (outcome) return WriteResult::Written;
  return outcome.temporaryMade ? WriteResult::WriteFailed : WriteResult::CannotOpen;
}
