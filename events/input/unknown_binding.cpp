#include "events/input/unknown_binding.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "events/input/custom_tables.h"

namespace events {

namespace {

// A name closer than this to a binding is most likely that binding mistyped.
constexpr std::size_t kMaxTypingDistance = 2;

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool sameButCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

// The letters to insert, remove or replace to make one name the other,
// letter case aside.
std::size_t typingDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = previous[j - 1] + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

// The row names of a section, in table order.
std::vector<std::string_view> rowNames(ConfigSection section) {
  std::vector<std::string_view> names;
  if (section == ConfigSection::kAxes) {
    for (const AxisRow& row : kAxisRows) names.push_back(row.name);
  } else {
    for (const ShortcutRow& row : kShortcutRows) names.push_back(row.name);
  }
  return names;
}

// The first row name of the section that equals `name` exactly, or, with
// `ignoreCase`, apart from letter case.
std::optional<std::string_view> rowNamed(std::string_view name, ConfigSection section,
                                         bool ignoreCase) {
  for (std::string_view row : rowNames(section))
    if (ignoreCase ? sameButCase(row, name) : row == name) return row;
  return std::nullopt;
}

// The row name of the section nearest to `name` within a few typing
// mistakes; the first in table order of the nearest.
std::optional<std::string_view> rowNear(std::string_view name, ConfigSection section) {
  std::optional<std::string_view> nearest;
  std::size_t best = kMaxTypingDistance + 1;
  for (std::string_view row : rowNames(section)) {
    const std::size_t distance = typingDistance(name, row);
    if (distance < best) {
      best = distance;
      nearest = row;
    }
  }
  return nearest;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

constexpr std::string_view kSkipped = "; the line is skipped";

}  // namespace

std::string unknownBindingMessage(std::string_view name, ConfigSection section) {
  const bool axes = section == ConfigSection::kAxes;
  const ConfigSection other = axes ? ConfigSection::kKeys : ConfigSection::kAxes;
  const std::string what = axes ? "an axis binding" : "a key binding";
  const std::string otherWhat = axes ? "a key binding" : "an axis binding";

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
  } else if (const auto nearRow = rowNear(name, section)) {
    message += " (did you mean " + quoted(*nearRow) + "?)";
  } else if (const auto otherNear = rowNear(name, other)) {
    message += " (did you mean " + quoted(*otherNear) + ", " + otherWhat + "?)";
  }
  return message + std::string(kSkipped);
}

std::string byteOrderMarkMessage(std::string_view nameAfterMark, ConfigSection section) {
  const std::string mark =
      "the file starts with a UTF-8 byte-order mark, which the reader takes as ";
  const std::string saveWithout =
      ": save the file without it (as UTF-8 without a byte-order mark, or ANSI)";
  if (nameAfterMark.empty())
    return mark +
           "a word of the first line (a line of the mark alone is not empty: it does not end "
           "the axes)" +
           saveWithout + std::string(kSkipped);
  const std::string message = mark + "part of the name " + quoted(nameAfterMark) + saveWithout;
  if (rowNamed(nameAfterMark, section, false)) return message + std::string(kSkipped);
  return message + "; without it, " + unknownBindingMessage(nameAfterMark, section);
}

}  // namespace events
