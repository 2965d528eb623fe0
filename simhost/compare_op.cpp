/*
 * Maps an operator's text to a CompareOp and applies that operator to two doubles.
 */
#include "simhost/compare_op.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace simhost {
namespace {

constexpr std::pair<std::string_view, CompareOp> kOps[] = {
    {"==", CompareOp::Equal},  {"!=", CompareOp::NotEqual},  {"<", CompareOp::Less},
    {">", CompareOp::Greater}, {"<=", CompareOp::LessEqual}, {">=", CompareOp::GreaterEqual},
    {"~=", CompareOp::Near},
};

}  // namespace

std::optional<CompareOp> compareOpNamed(std::string_view text) {
  // Only the exact spelling matches, so " ==" or "=" give none.
  for (auto [name, op] : kOps)
    if (name == text) return op;
  return std::nullopt;
}

bool compare(CompareOp op, double actual, double expected) {
  // A NaN on either side makes every operator false except "!=", Near included.
  switch (op) {
    case CompareOp::Equal: return actual == expected;
    case CompareOp::NotEqual: return actual != expected;
    case CompareOp::Less: return actual < expected;
    case CompareOp::Greater: return actual > expected;
    case CompareOp::LessEqual: return actual <= expected;
    case CompareOp::GreaterEqual: return actual >= expected;
    case CompareOp::Near: {
      // Above 1 the tolerance scales with the larger magnitude: 1000 against 1000.0005 has scale
      // 1000, allowing 0.001, so they are near; 0.5 against 0.5000005 keeps scale 1, allowing
      // 1e-6.
      const double scale = std::max({1.0, std::fabs(actual), std::fabs(expected)});
      return std::fabs(actual - expected) <= kNearTolerance * scale;
    }
  }
  return false;
}

}  // namespace simhost
