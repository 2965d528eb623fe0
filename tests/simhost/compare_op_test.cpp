/*
 * Tests simhost's comparison operators by their spellings. compareOpNamed turns a spelling into an
 * operator, or into a value that tests false for an unknown one. compare then applies that
 * operator to an actual value and an expected value.
 */
#include "simhost/compare_op.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CompareOp, EachOperatorHoldsExactlyWhereItShould) {
  const double nan = std::nan("");
  struct Case {
    const char* op;
    double actual;
    double expected;
    bool holds;
  };
  // By these cases, ~= allows a gap of 1e-7 near zero but not one of 2e-6, and a gap of 900 at 1e9
  // but not one of 2000. NaN fails both == and ~=, even against itself.
  const Case cases[] = {
      {"==", 3, 3, true},
      {"==", 3, 3.0000001, false},
      {"==", nan, nan, false},
      {"!=", 3, 4, true},
      {"!=", 3, 3, false},
      {"<", 2, 3, true},
      {"<", 3, 3, false},
      {">", 4, 3, true},
      {">", 3, 3, false},
      {"<=", 3, 3, true},
      {"<=", 3.5, 3, false},
      {">=", 3, 3, true},
      {">=", 2.5, 3, false},
      // Absolute tolerance near zero, relative above 1.
      {"~=", 0, 1e-7, true},
      {"~=", 0, 2e-6, false},
      {"~=", 1, 1 + 9e-7, true},
      {"~=", 1, 1 + 2e-6, false},
      {"~=", 1e9, 1e9 + 900, true},
      {"~=", 1e9, 1e9 + 2000, false},
      {"~=", -5, 5, false},
      {"~=", nan, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.actual) + " " +
                 std::to_string(c.expected));
    auto op = simhost::compareOpNamed(c.op);
    ASSERT_TRUE(op);
    EXPECT_EQ(simhost::compare(*op, c.actual, c.expected), c.holds);
  }
  EXPECT_FALSE(simhost::compareOpNamed("="));
  EXPECT_FALSE(simhost::compareOpNamed("=<"));
}

}  // namespace
