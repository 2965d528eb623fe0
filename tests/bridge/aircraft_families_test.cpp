/*
 * Checks the static aircraft family table against the rules its lookups rely on. Type codes are
 * unique and never Unknown, and folders are unique apart from the shared no-family name. Marks are
 * unique within a family, and every log file is unique across the whole table. Script names pair
 * with their compiled names, and findAircraftFamily and findAircraftMark return exactly the rows
 * the running build includes.
 */
#include "bridge/aircraft_families.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

// The size check comes first, so substr is never asked to start before the beginning of text.
bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

TEST(AircraftFamilies, EveryCodeAndFolderNamesOneFamily) {
  std::set<std::int32_t> codes;
  std::set<std::string_view> folders;
  for (const AircraftFamily& family : kAircraftFamilies) {
    const auto code = static_cast<std::int32_t>(family.type);
    EXPECT_NE(code, static_cast<std::int32_t>(AircraftType::Unknown));
    // insert reports false on a repeat, which flags a duplicate code.
    EXPECT_TRUE(codes.insert(code).second) << "code " << code;
    EXPECT_FALSE(family.folder.empty()) << code;
    // The one family without a folder of its own shares the no-family name.
    if (family.folder != kNoFamilyName) {
      EXPECT_TRUE(folders.insert(family.folder).second) << code;
    }
  }
}

TEST(AircraftFamilies, MarksAreUniqueAndNameTheirOwnFiles) {
  std::set<std::string_view> logs;
  for (const AircraftFamily& family : kAircraftFamilies) {
    const auto code = static_cast<std::int32_t>(family.type);
    std::set<std::int32_t> marks;
    for (const AircraftMark& mark : family.marks) {
      EXPECT_TRUE(marks.insert(mark.mark).second) << code << " mark " << mark.mark;
      // Log names are collected across all families, so no two marks anywhere may share a log
      // file.
      EXPECT_TRUE(logs.insert(mark.logFile).second) << mark.logFile;
      EXPECT_TRUE(endsWith(mark.logFile, ".dat")) << mark.logFile;
      // A family the 32-bit build lacks has no mark that build knows.
      if (family.builds == Builds::Only64Bit) {
        EXPECT_EQ(mark.builds, Builds::Only64Bit);
      }
    }
  }
}

// Plain and compiled scripts go in pairs: "OstraneN.lua" with "sound_logN".
TEST(AircraftFamilies, ScriptsPairTheirPlainAndCompiledNames) {
  for (const AircraftFamily& family : kAircraftFamilies) {
    ASSERT_TRUE(endsWith(family.script, ".lua")) << family.script;
    // Takes what lies between the 7-letter "Ostrane" and ".lua", so "Ostrane12.lua" gives "12".
    const std::string_view number =
        family.script.substr(7, family.script.size() - 7 - std::string_view(".lua").size());
    EXPECT_EQ(family.script.substr(0, 7), "Ostrane");
    // The compiled name must be "sound_log" followed by that same number.
    EXPECT_EQ(std::string(family.compiledScript), "sound_log" + std::string(number));
  }
}

TEST(AircraftFamilies, LookupsKnowOnlyThisBuildsRows) {
  for (const AircraftFamily& family : kAircraftFamilies) {
    const auto code = static_cast<std::int32_t>(family.type);
    const AircraftFamily* found = findAircraftFamily(code);
    // A family must be found exactly when its builds include this build.
    EXPECT_EQ(found != nullptr, inThisBuild(family.builds)) << code;
    if (found == nullptr) continue;
    // The lookup must return the table's own row, by address.
    EXPECT_EQ(found, &family);
    for (const AircraftMark& mark : family.marks)
      EXPECT_EQ(findAircraftMark(family, mark.mark) == &mark, inThisBuild(mark.builds)) << code;
  }
  // Codes that no row carries find nothing.
  EXPECT_EQ(findAircraftFamily(0), nullptr);
  EXPECT_EQ(findAircraftFamily(-1), nullptr);
}

}  // namespace
