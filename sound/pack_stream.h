// One sound's bytes in the loaded pack, read by the Ogg Vorbis decoder
// through its callbacks.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>

// The most bytes one read hands the decoder, and the size of each of a
// sound's stream buffers.
inline constexpr std::uint32_t kStreamBufferBytes = 0x30000;

struct PackStream {
  const std::uint8_t* pack = nullptr;  // the pack's bytes
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  std::uint32_t position = 0;  // 0 to length

  // The decoder callbacks, the stream as data source: read, seek, close, tell.
  static std::size_t read(void* destination, std::size_t itemSize, std::size_t itemCount,
                          void* stream);
  static int seek(void* stream, ogg_int64_t offset, int origin);
  static int close(void* stream);
  static long tell(void* stream);
  static ov_callbacks callbacks() { return {read, seek, close, tell}; }
};
