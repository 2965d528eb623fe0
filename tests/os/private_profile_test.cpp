/*
 * Checks privateProfileString for lookups that ignore case, trim values, strip quotes and cut long
 * values. It checks privateProfileSection for a section returned as NUL-separated lines, and
 * windowsPath for turning backslash paths into native ones. Each test writes its INI text to
 * test.ini in a temporary folder of its own.
 */
#include "platform/os/private_profile.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using qev::os::privateProfileSection;
using qev::os::privateProfileString;
using qev::os::windowsPath;

namespace {

class PrivateProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { file = (folder / "test.ini").string(); }
  // Binary mode keeps the "\r\n" line ends exactly as written.
  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  qev_test::TempFolder temp;
  fs::path folder = temp.path();
  std::string file;
};

TEST_F(PrivateProfileTest, ValuesAreFoundWithoutRegardToCaseAndTrimmed) {
  write(
      "; a comment\r\n"
      "[Section]\r\n"
      "  Key  =  some value  \r\n"
      "Double=\"quoted value\"\r\n"
      "Single='single'\r\n"
      "Mismatched=\"open'\r\n"
      "Lone=\"\r\n"
      "Inner=a \"b\" c\r\n"
      "Bare\r\n"
      "Long=" +
      std::string(300, 'x') +
      "\r\n"
      "Twice=first\r\n"
      "Twice=second\r\n"
      "[section]\r\n"
      "Second=only in the second section of that name\r\n");
  // Only quotes that match at both ends are stripped. With a size of 256, the 300-character value
  // comes back as 255 characters, leaving room for the NUL. The first of two equal keys wins, and
  // a second section of the same name is never read.
  const struct {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"SECTION", "key", "some value"},
      {"Section", "Double", "quoted value"},
      {"Section", "Single", "single"},
      {"Section", "Mismatched", "\"open'"},
      {"Section", "Lone", "\""},
      {"Section", "Inner", "a \"b\" c"},
      {"Section", "Bare", ""},  // no '=': no value
      {"Section", "Long", std::string(255, 'x')},
      {"Section", "Twice", "first"},
      {"Section", "Second", ""},  // only the first section of a name is read
      {"Section", "Missing", ""},
      {"Missing", "Key", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(privateProfileString(file, c.section, c.key, 256), c.expected) << c.key;
  // A missing file gives an empty string, the same as a missing key.
  EXPECT_EQ(privateProfileString((folder / "missing.ini").string(), "Section", "Key", 256), "");
}

TEST_F(PrivateProfileTest, ASectionComesAsNulSeparatedLines) {
  // The blank line and the "; note" line are skipped, and spaces around the key and value are
  // trimmed, so " ab = 1 " becomes "ab=1".
  write("[a]\nx=1\n[Model]\n ab = 1 \n\n; note\ncd=22\nplain\n[b]\ny=2\n");
  std::array<char, 64> buffer;
  buffer.fill('#');
  const std::string expected("ab=1\0cd=22\0plain\0", 17);
  // The returned count is the 17 bytes of the lines, and one more NUL follows them.
  ASSERT_EQ(privateProfileSection(file, "model", buffer), expected.size());
  EXPECT_EQ(std::string(buffer.data(), expected.size() + 1), expected + '\0');

  // Cut: the first size - 2 bytes, then two NULs.
  std::array<char, 10> small;
  // The lines need 18 bytes, but only 10 are available: the first 8 bytes are kept, two NULs end
  // the buffer, and 8 is returned, which is the size minus 2.
  ASSERT_EQ(privateProfileSection(file, "model", small), 8u);
  EXPECT_EQ(std::string(small.data(), 10), std::string("ab=1\0cd=\0\0", 10));

  // A missing section or a missing file returns 0 and leaves an empty result starting with a NUL.
  EXPECT_EQ(privateProfileSection(file, "missing", buffer), 0u);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(privateProfileSection((folder / "none.ini").string(), "model", buffer), 0u);
}

// Backslashes become '/', and trailing dots and spaces are dropped from each component ("texture."
// becomes "texture", "a. " becomes "a"). The components "." and ".." and dots inside a name are
// kept.
TEST(WindowsPath, SeparatorsAndTrailingDotsFollowThePlatformsRules) {
  const struct {
    const char* windows;
    const char* native;
  } cases[] = {
      {"/sim/Airplanes/Qev\\aircraft.cfg", "/sim/Airplanes/Qev/aircraft.cfg"},
      {"/sim/Qev\\texture.\\model.ini", "/sim/Qev/texture/model.ini"},
      {"/sim/Qev\\texture.Blue\\model.ini", "/sim/Qev/texture.Blue/model.ini"},
      {"..\\Qev\\.\\a. \\b", "../Qev/./a/b"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(windowsPath(c.windows).string(), c.native) << c.windows;
}

}  // namespace
