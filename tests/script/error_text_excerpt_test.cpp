// The part of an error's text that is shown: all of it up to the limit,
// else its beginning, cut before a character, and how much was left out.
#include "script/error_text_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ErrorTextExcerptTest, LongTextsAreCutBeforeACharacter) {
  const std::size_t most = kMostErrorTextBytes;
  const std::string upToTheLimit(most, 'x');
  // "é" is two bytes, "𝄞" four: the limit falls inside one.
  const std::string twoByteAcross = std::string(most - 1, 'x') + "\xC3\xA9" + "tail";
  const std::string fourByteAcross = std::string(most - 2, 'x') + "\xF0\x9D\x84\x9E" + "tail";
  // Its last byte past the limit: the cut moves back three bytes.
  const std::string fourByteLastPast = std::string(most - 3, 'x') + "\xF0\x9D\x84\x9E" + "tail";
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } cases[] = {
      {"empty", "", ""},
      {"up to the limit", upToTheLimit, upToTheLimit},
      {"one byte over", upToTheLimit + "y", upToTheLimit + " [... 1 more bytes not shown]"},
      {"a two-byte character across the limit", twoByteAcross,
       std::string(most - 1, 'x') + " [... 6 more bytes not shown]"},
      {"a four-byte character across the limit", fourByteAcross,
       std::string(most - 2, 'x') + " [... 8 more bytes not shown]"},
      {"a four-byte character whose last byte is past the limit", fourByteLastPast,
       std::string(most - 3, 'x') + " [... 8 more bytes not shown]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorTextExcerpt(c.text.data(), c.text.size()), c.shown) << c.name;
  }
}

}  // namespace
