/*
 * Checks that the WAV writer turns float samples into 16-bit little-endian PCM after a 44-byte
 * header. When writing to a file it fills in the RIFF and data sizes, and when writing to a stream
 * it leaves both at 0xFFFFFFFF. Two helpers read little-endian words from the bytes read back, so
 * each header field and each sample is compared at its fixed offset.
 */
#include "platform/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// Joins four bytes low first; the top byte is cast before its shift so a byte of 0x80 or more
// never shifts into the sign bit of an int.
std::uint32_t word32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// Reads two bytes low first as a signed value, so 0x00 followed by 0xC0 gives -16384.
std::int16_t word16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
}

TEST(WavWriter, WritesSixteenBitPcmWithCompletedSizes) {
  const qev_test::TempFolder folder;
  const auto file = folder.path() / "mix.wav";
  {
    xaudio2_host::WavWriter writer(file, 2, 22050);
    ASSERT_TRUE(writer.ok());
    // The out-of-range 2.0 and -2.0 are expected clipped to 32767 and -32767, and NaN is expected
    // written as 0.
    const float first[] = {0.5f, -0.5f, 2.0f, -2.0f};
    const float second[] = {NAN, 0.0f};
    writer.write(first, 2);
    writer.write(second, 1);
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // Three frames of two 2-byte samples make 12 data bytes.
  ASSERT_EQ(bytes.size(), 44u + 12);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  // The RIFF size counts all but its own first 8 bytes: 36 of header plus 12 of data.
  EXPECT_EQ(word32(bytes, 4), 36u + 12);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(word16(bytes, 22), 2);
  EXPECT_EQ(word32(bytes, 24), 22050u);
  // Byte rate is 22050 frames times 2 channels times 2 bytes.
  EXPECT_EQ(word32(bytes, 28), 22050u * 4);
  EXPECT_EQ(word32(bytes, 40), 12u);
  const std::int16_t expected[] = {16384, -16384, 32767, -32767, 0, 0};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(word16(bytes, 44 + 2 * i), expected[i]) << i;
}

// Standard output is never rewound, even where it could be: it is not the
// writer's to seek, and what stands before the WAV is unknown.
TEST(WavWriter, AStreamKeepsItsSizesUnknown) {
  std::ostringstream out;
  out << "before";
  {
    xaudio2_host::WavWriter writer(out, 1, 8000);
    ASSERT_TRUE(writer.ok());
    const float samples[] = {1.0f, -1.0f};
    writer.write(samples, 2);
    EXPECT_TRUE(writer.close());
  }
  const std::string text = out.str();
  // Skips the six bytes of "before" so offsets count from the start of the WAV.
  const std::vector<std::uint8_t> bytes(text.begin() + 6, text.end());
  ASSERT_EQ(bytes.size(), 44u + 4);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_EQ(word32(bytes, 4), 0xFFFFFFFFu);
  EXPECT_EQ(word32(bytes, 40), 0xFFFFFFFFu);
  EXPECT_EQ(word16(bytes, 44), 32767);
  EXPECT_EQ(word16(bytes, 46), -32767);
}

}  // namespace
