#include "events/input/unknown_binding.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "events/input/custom_tables.h"

namespace events {

namespace {

bool sameButCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The first row name of the section that equals `name` exactly, or, with
// `ignoreCase`, apart from letter case.
std::optional<std::string_view> rowNamed(std::string_view name, ConfigSection section,
                                         bool ignoreCase) {
  const auto matches = [&](std::string_view row) {
    return ignoreCase ? sameButCase(row, name) : row == name;
  };
  if (section == ConfigSection::kAxes) {
    for (const AxisRow& row : kAxisRows)
      if (matches(row.name)) return row.name;
  } else {
    for (const ShortcutRow& row : kShortcutRows)
      if (matches(row.name)) return row.name;
  }
  return std::nullopt;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string unknownBindingMessage(std::string_view name, ConfigSection section) {
  const bool axes = section == ConfigSection::kAxes;
  const ConfigSection other = axes ? ConfigSection::kKeys : ConfigSection::kAxes;
  const std::string what = axes ? "an axis binding" : "a key binding";
  const std::string otherWhat = axes ? "a key binding" : "an axis binding";
  constexpr std::string_view kSkipped = "; the line is skipped";

  // A name of the other section is most often a line on the wrong side of
  // the empty line that parts the sections.
  if (rowNamed(name, other, false)) {
    const std::string where = axes ? "the axes end at the first completely empty line (a line "
                                     "of blanks does not end them)"
                                   : "the keys start after the first completely empty line";
    return quoted(name) + " is " + otherWhat + ", not " + what + ": " + where +
           std::string(kSkipped);
  }
  std::string message = quoted(name) + " is not " + what;
  if (const auto row = rowNamed(name, section, true)) {
    message += " (letter case counts: " + quoted(*row) + " is one)";
  } else if (const auto otherRow = rowNamed(name, other, true)) {
    message += " (letter case counts: " + quoted(*otherRow) + " is " + otherWhat + ")";
  }
  return message + std::string(kSkipped);
}

}  // namespace events
