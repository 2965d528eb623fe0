#include "platform/os/text_encoding.h"

#include <gtest/gtest.h>

namespace {

// Valid text goes from either encoding to the other and back unchanged.
TEST(TextEncodingTest, ValidTextRoundTrips) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"C:\\Users\\Pilot", u"C:\\Users\\Pilot"},
      {"Us\xC3\xA9r", u"Us\u00E9r"},                  // two bytes
      {"\xE7\x94\xA8\xE6\x88\xB7", u"\u7528\u6237"},  // three bytes
      {"\xF0\x9D\x84\x9E", u"\U0001D11E"},            // four bytes, a pair
      {"\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},  // each length's ends
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qev::os::utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(qev::os::utf8FromUtf16(c.utf16), c.utf8) << c.utf8;
  }
}

// What is no valid sequence becomes U+FFFD, and the text around it stays.
TEST(TextEncodingTest, InvalidSequencesBecomeReplacementCharacters) {
  const std::u16string unpairedHigh = {u'a', 0xD834, u'b'};
  const std::u16string unpairedLow = {u'a', 0xDD1E};
  const std::u16string highAtTheEnd = {0xD834};
  const std::u16string swapped = {0xDD1E, 0xD834};
  EXPECT_EQ(qev::os::utf8FromUtf16(unpairedHigh),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(qev::os::utf8FromUtf16(unpairedLow), "a\xEF\xBF\xBD");
  EXPECT_EQ(qev::os::utf8FromUtf16(highAtTheEnd), "\xEF\xBF\xBD");
  EXPECT_EQ(qev::os::utf8FromUtf16(swapped), "\xEF\xBF\xBD\xEF\xBF\xBD");

  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"a\x80"
       "b",
       u"a\uFFFDb"},        // a stray continuation byte
      {"\xC3", u"\uFFFD"},  // cut short at the end
      {"\xE7\x94"
       "b",
       u"\uFFFD\uFFFDb"},                                 // cut short before other text
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xFF", u"\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(qev::os::utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
}

}  // namespace
