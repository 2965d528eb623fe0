// The comparisons a scenario's `expect` can make between a named variable's
// value and the expected value.
#pragma once

#include <optional>
#include <string_view>

namespace simhost {

enum class CompareOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Near };

// "~=" holds when the two differ by at most this much, absolutely for values
// up to 1 in size, relatively (to the larger) above.
constexpr double kNearTolerance = 1e-6;

// "==", "!=", "<", ">", "<=", ">=" or "~="; none for any other text.
std::optional<CompareOp> compareOpNamed(std::string_view text);

bool compare(CompareOp op, double actual, double expected);

}  // namespace simhost
