#include "tools/soundpack/vorbis_check.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace soundpack {
namespace {

struct MemoryStream {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

std::size_t readMemory(void* destination, std::size_t size, std::size_t count, void* source) {
  auto* stream = static_cast<MemoryStream*>(source);
  std::size_t wanted = 0;
  if (__builtin_mul_overflow(size, count, &wanted)) wanted = SIZE_MAX;
  const std::size_t n = std::min(wanted, stream->bytes.size() - stream->position);
  // An empty file's bytes have no address to copy from.
  if (n == 0) return 0;
  std::memcpy(destination, stream->bytes.data() + stream->position, n);
  stream->position += n;
  return n;
}

}  // namespace

// The headers are enough: the decoder's test open reads them without
// decoding, and without a seek function it never looks at the end.
bool isOggVorbis(std::span<const std::uint8_t> bytes) {
  MemoryStream stream{bytes};
  const ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
  OggVorbis_File file;
  if (ov_test_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return false;
  ov_clear(&file);
  return true;
}

}  // namespace soundpack
