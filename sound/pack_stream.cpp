#include "sound/pack_stream.h"

#include <algorithm>
#include <cstring>

std::size_t PackStream::read(void* destination, std::size_t itemSize, std::size_t itemCount,
                             void* data) {
  auto* stream = static_cast<PackStream*>(data);
  std::size_t wanted = 0;
  if (__builtin_mul_overflow(itemSize, itemCount, &wanted)) wanted = SIZE_MAX;
  const std::size_t n = std::min<std::size_t>(
      {wanted, std::size_t{stream->length - stream->position}, std::size_t{kStreamBufferBytes}});
  if (n == 0) return 0;
  std::memcpy(destination, stream->pack + stream->offset + stream->position, n);
  stream->position += static_cast<std::uint32_t>(n);
  return n;
}

// Every origin clamps the new position to the stream; a move back from the
// current position goes back, at most to the start.
int PackStream::seek(void* data, ogg_int64_t offset, int origin) {
  auto* stream = static_cast<PackStream*>(data);
  const std::int64_t length = stream->length;
  std::int64_t base = 0;
  switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = stream->position; break;
    case SEEK_END: base = length; break;
    default: return 0;
  }
  // base lies in [0, 2^32), so clamping the offset first keeps the sum exact.
  const std::int64_t moved = base + std::clamp<std::int64_t>(offset, -length - 1, length + 1);
  stream->position = static_cast<std::uint32_t>(std::clamp<std::int64_t>(moved, 0, length));
  return 0;
}

int PackStream::close(void* data) {
  static_cast<PackStream*>(data)->position = 0;
  return 0;
}

long PackStream::tell(void* data) { return static_cast<PackStream*>(data)->position; }
