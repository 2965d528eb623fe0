/*
 * Checks that readTextMode turns each CR LF into LF and that writeTextMode turns each LF into CR
 * LF, while a lone CR stays in both directions. A file that held only CR LF pairs therefore
 * round-trips unchanged, but a bare LF comes back as CR LF.
 */
#include "installer/text_mode.h"

#include <gtest/gtest.h>

namespace {

struct TextModeCase {
  const char* name;
  std::string bytes;  // on disk
  std::string text;   // as read
  std::string back;   // as written back
};

TEST(TextModeTest, ReadsAndWritesLikeTextModeFiles) {
  const TextModeCase cases[] = {
      {"empty", "", "", ""},
      {"crlf", "a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n"},
      {"bare lf", "a\nb", "a\nb", "a\r\nb"},
      {"mixed", "a\r\nb\nc", "a\nb\nc", "a\r\nb\r\nc"},
      {"lone cr stays", "a\rb\r", "a\rb\r", "a\rb\r"},
      {"cr cr lf", "a\r\r\n", "a\r\n", "a\r\r\n"},
      {"crlf at the very end", "\r\n", "\n", "\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readTextMode(c.bytes), c.text) << c.name;
    EXPECT_EQ(writeTextMode(c.text), c.back) << c.name;
  }
}

}  // namespace
