/*
 * Checks PackStream's static read, seek, tell and close on an entry that starts at byte 3 of a
 * pack. Reads copy from that start and stop at the entry's length and at one buffer. Seeks clamp
 * into the entry and report success, and close rewinds.
 */
#include "sound/pack_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <vector>

namespace {

TEST(PackStream, ReadCopiesAtMostWhatIsLeftAndOneBuffer) {
  // Each byte holds its index mod 256, so into[0] tells which pack byte the read started at: 3 +
  // position.
  std::vector<std::uint8_t> pack(0x40000 + 16);
  std::iota(pack.begin(), pack.end(), 0);
  struct Case {
    std::uint32_t length;
    std::uint32_t position;
    std::size_t size;
    std::size_t count;
    std::size_t expected;
  };
  // Results count bytes, not items: 4 × 10 gives 40. The 0x40000 read is capped at 0x30000, and
  // the size whose product with its count wraps still reads the whole 100 left.
  const Case cases[] = {
      {100, 0, 1, 10, 10},
      {100, 95, 1, 10, 5},
      {100, 100, 1, 10, 0},
      {100, 0, 4, 10, 40},
      {0x40000, 0, 1, 0x40000, 0x30000},
      {100, 0, SIZE_MAX, 2, 100},  // item size times count overflows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << "/" << c.position << "/" << c.size);
    PackStream stream{pack.data(), 3, c.length, c.position};
    std::vector<std::uint8_t> into(0x40000, 0xEE);
    EXPECT_EQ(PackStream::read(into.data(), c.size, c.count, &stream), c.expected);
    EXPECT_EQ(stream.position, c.position + c.expected);
    if (c.expected > 0) {
      EXPECT_EQ(into[0], static_cast<std::uint8_t>(3 + c.position));
    }
    // The byte after the copy keeps its fill, so nothing was written past the count returned.
    EXPECT_EQ(into[c.expected], 0xEE);
  }
}

TEST(PackStream, SeekClampsToTheStream) {
  struct Case {
    const char* name;
    std::uint32_t position;
    std::int64_t offset;
    int origin;
    std::uint32_t expected;
  };
  // The entry is 100 long throughout. Targets clamp into 0..100, INT64_MAX and INT64_MIN added to
  // 10 clamp without wrapping, and an unknown origin leaves the position as it was.
  const Case cases[] = {
      {"set", 10, 40, SEEK_SET, 40},
      {"set past the end", 10, 1000, SEEK_SET, 100},
      {"set negative", 10, -5, SEEK_SET, 0},
      {"current forward", 10, 20, SEEK_CUR, 30},
      {"current to the end", 10, 90, SEEK_CUR, 100},
      {"current past the end", 10, INT64_MAX, SEEK_CUR, 100},
      {"current back", 10, -4, SEEK_CUR, 6},
      {"current back past the start", 10, INT64_MIN, SEEK_CUR, 0},
      {"end", 10, -30, SEEK_END, 70},
      {"end forward", 10, 5, SEEK_END, 100},
      {"end below the start", 10, -101, SEEK_END, 0},
      {"unknown origin", 10, 5, 7, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackStream stream{nullptr, 0, 100, c.position};
    // Seek reports success even when it clamped.
    EXPECT_EQ(PackStream::seek(&stream, c.offset, c.origin), 0);
    EXPECT_EQ(stream.position, c.expected);
    EXPECT_EQ(PackStream::tell(&stream), static_cast<long>(c.expected));
  }
}

TEST(PackStream, CloseRewinds) {
  PackStream stream{nullptr, 0, 100, 60};
  EXPECT_EQ(PackStream::close(&stream), 0);
  EXPECT_EQ(stream.position, 0u);
}

}  // namespace
