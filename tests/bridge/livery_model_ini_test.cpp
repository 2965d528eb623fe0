#include "bridge/livery_model_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bridge/panels.h"
#include "simhost/panel_host.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class LiveryModelIniTest : public ::testing::Test {
 protected:
  void SetUp() override { host.installInto(ImportTable); }

  void write(const fs::path& relative, const std::string& text) {
    fs::create_directories((folder / relative).parent_path());
    std::ofstream(folder / relative, std::ios::binary) << text;
  }
  // A livery folder whose model.ini sets "Livery" to its number.
  void livery(const std::string& folderName, int number) {
    write(fs::path(folderName) / "model.ini", "[model]\nLivery=" + std::to_string(number) + "\n");
  }
  std::optional<double> liveryValue() {
    auto id = host.find("Livery");
    return id ? std::optional(host.value(*id)) : std::nullopt;
  }

  simhost::PanelHost host;
  qev_test::TempFolder temp;
  fs::path folder = temp.path();
};

TEST_F(LiveryModelIniTest, TheTitleChoosesTheLivery) {
  const std::string long255(255, 'L'), long256(256, 'M');
  write("aircraft.cfg", "[fltsim.0]\ntitle=" + long255 +
                            "\ntexture=Long255\n\n"
                            "[fltsim.1]\ntitle=" +
                            long256 +
                            "\ntexture=Long256\n\n"
                            "[FLTSIM.2]\r\nTITLE = Qev Corrin B \r\ntexture=B\r\n\n"
                            "[fltsim.3]\ntitle=\"Qev Corrin Quoted\"\ntexture=Q\n\n"
                            "[fltsim.4]\ntitle=Qev Escape\ntexture=..\\..\\Elsewhere\n\n"
                            "[fltsim.6]\ntitle=Qev Corrin G\ntexture=G\n");
  livery("texture.Long255", 1);
  livery("texture.Long256", 2);
  livery("texture.B", 3);
  livery("texture.Q", 4);
  livery("Elsewhere", 5);
  livery("texture", 6);  // what an empty texture suffix names
  livery("texture.G", 7);

  const struct {
    std::string title;
    std::optional<double> livery;
  } cases[] = {
      {long255, 1},
      {long256, std::nullopt},  // longer than a value can be read
      {"Qev Corrin B", 3},      // trimmed, section and key names in any case
      {"qev corrin b", std::nullopt},
      {"Qev Corrin Quoted", 4},
      {"Qev Escape", std::nullopt},    // a suffix with separators leaves the folder: not read
      {"Qev Corrin G", std::nullopt},  // behind the gap at fltsim.5
      {"", 6},                         // the first section without a title, whose texture is empty
  };
  for (const auto& c : cases) {
    simhost::PanelHost panel;
    panel.installInto(ImportTable);
    LiveryModelIni::loadForTitle(folder.string(), c.title);
    auto id = panel.find("Livery");
    EXPECT_EQ(id ? std::optional(panel.value(*id)) : std::nullopt, c.livery) << c.title;
  }
  host.installInto(ImportTable);
}

TEST_F(LiveryModelIniTest, NoAircraftCfgAppliesNothing) {
  LiveryModelIni::loadForTitle((folder / "missing").string(), "");
  EXPECT_EQ(host.namedCount(), 0u);
}

TEST_F(LiveryModelIniTest, EachLineSetsItsLeadingInteger) {
  write("model.ini",
        "[other]\nOther=1\n"
        "[Model]\n"
        "Two=2\nTwoNine=2.9\nMinusSeven=-7\nPlus=+8\nEmpty=\nLetter=x5\n"
        "  Spaced  =   42  \nTrailing=12abc\nHex=0x10\nQuoted=\"7\"\n"
        "NoEquals\nAfterNoEquals=5\n; Comment=9\n"
        "Huge=99999999999\nHugeNegative=-99999999999\nMax=2147483647\nMin=-2147483648\n"
        "Twice=1\nTwice=3\n"
        "[later]\nLater=1\n");
  LiveryModelIni::applyModelSection((folder / "model.ini").string());

  const struct {
    const char* name;
    double value;
  } cases[] = {
      {"Two", 2},
      {"TwoNine", 2},
      {"MinusSeven", -7},
      {"Plus", 8},
      {"Empty", 0},
      {"Letter", 0},
      {"Spaced", 42},
      {"Trailing", 12},
      {"Hex", 0},
      {"Quoted", 0},  // the section keeps quotes; no digit leads
      {"AfterNoEquals", 5},
      {"Huge", 2147483647},  // beyond the range: its nearest end
      {"HugeNegative", -2147483648.0},
      {"Max", 2147483647},
      {"Min", -2147483648.0},
      {"Twice", 3},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(host.find(c.name)) << c.name;
    EXPECT_EQ(host.get(c.name), c.value) << c.name;
  }
  for (const char* absent : {"NoEquals", "; Comment", "Comment", "Other", "Later"})
    EXPECT_FALSE(host.find(absent)) << absent;
}

TEST_F(LiveryModelIniTest, ALineCutByTheSectionLimitIsLeftOut) {
  // A long line, then "Last=123456789" (14 characters), of which `kept`
  // characters fit in the 4094 bytes a cut section keeps; with all 14 and
  // its NUL the section fits whole.
  const std::string last = "Last=123456789";
  const struct {
    int kept;
    bool lastApplied;
  } cases[] = {{0, false}, {6, false}, {13, false}, {14, true}};
  for (const auto& c : cases) {
    simhost::PanelHost panel;
    panel.installInto(ImportTable);
    const std::size_t padLine = 4094 - c.kept - 1;
    const std::string pad = "P" + std::string(padLine - 3, 'a') + "=1";
    write("model.ini", "[model]\n" + pad + "\n" + last + "\n");
    LiveryModelIni::applyModelSection((folder / "model.ini").string());
    EXPECT_EQ(panel.get(pad.substr(0, pad.size() - 2)), 1.0) << c.kept;
    if (c.lastApplied) {
      EXPECT_EQ(panel.get("Last"), 123456789.0);
    } else {
      EXPECT_FALSE(panel.find("Last")) << c.kept;
    }
  }
  host.installInto(ImportTable);
}

}  // namespace
