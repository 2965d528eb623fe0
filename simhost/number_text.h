// Numbers as the stand-in host reads them from scenarios and the command
// line, and writes them in its output: the whole text must be the number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace simhost {

// A decimal number with an optional sign ("12", "-0.5", "+3", "1e-3",
// "nan", "inf").
std::optional<double> parseNumber(std::string_view text);

// A decimal integer with an optional sign, within [min, max].
std::optional<std::int64_t> parseInteger(std::string_view text, std::int64_t min, std::int64_t max);

// The shortest text that reads back as the same number.
std::string formatNumber(double value);

}  // namespace simhost
