/*
 * Checks how numbers from a script become sound ids and floats.
 */
#include "sound/script_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ScriptNumbers, IdsAreTheLowBitsOfTheTruncatedNumber) {
  struct Case {
    double number;
    std::uint32_t bits;
    std::int32_t soundId;
  };
  // Ids truncate toward zero and keep the low 32 bits: -1.9 gives -1, bits 0xFFFFFFFF, and 2^32 +
  // 1 gives 1. Magnitudes of 2^63 and beyond, NaN and infinities give 0.
  const Case cases[] = {
      {7.9, 7, 7},
      {-1.9, 0xFFFFFFFFu, -1},
      {4294967297.0, 1, 1},
      {2147483648.0, 0x80000000u, INT32_MIN},
      {-9223372036854775808.0, 0, 0},
      {9223372036854775808.0, 0, 0},
      {1e300, 0, 0},
      {NAN, 0, 0},
      {-INFINITY, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(scriptIdBits(c.number), c.bits);
    EXPECT_EQ(scriptSoundId(c.number), c.soundId);
  }
}

TEST(ScriptNumbers, SinglesRoundAndOverflowToInfinity) {
  EXPECT_EQ(scriptSingle(0.1), 0.1f);
  EXPECT_EQ(scriptSingle(1e300), std::numeric_limits<float>::infinity());
  EXPECT_EQ(scriptSingle(-1e300), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(scriptSingle(NAN)));
}

}  // namespace
