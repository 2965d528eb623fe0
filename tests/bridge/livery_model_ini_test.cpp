#include "bridge/livery_model_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bridge/panels.h"
#include "platform/os/diagnostics.h"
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
  // What "Livery" reads after loading the livery of title on a panel of its
  // own; none when nothing set it.
  std::optional<double> liveryFor(const std::string& title) {
    simhost::PanelHost panel;
    panel.installInto(ImportTable);
    LiveryModelIni::loadForTitle(folder.string(), title);
    const auto id = panel.find("Livery");
    const auto value = id ? std::optional(panel.value(*id)) : std::nullopt;
    host.installInto(ImportTable);
    return value;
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
      {long256, std::nullopt},                // longer than a value can be read
      {std::string(254, 'L'), std::nullopt},  // a title's start is not the title
      {long255 + "L", std::nullopt},          // nor is a title with more after it
      {"Qev Corrin B", 3},                    // trimmed, section and key names in any case
      {"qev corrin b", std::nullopt},
      {"Qev Corrin Quoted", 4},
      {"Qev Escape", std::nullopt},    // a suffix with separators leaves the folder: not read
      {"Qev Corrin G", std::nullopt},  // behind the gap at fltsim.5
      {"", 6},                         // the first section without a title, whose texture is empty
  };
  for (const auto& c : cases) EXPECT_EQ(liveryFor(c.title), c.livery) << c.title;
}

TEST_F(LiveryModelIniTest, TheSearchEndsAfterAThousandSections) {
  // "Livery N" in fltsim.N, from 0 to 1000: the titles of 1, 10 and 100 each
  // begin the titles that follow them.
  std::string cfg;
  for (int i = 0; i <= 1000; ++i) {
    const std::string n = std::to_string(i);
    cfg += "[fltsim." + n + "]\ntitle=Livery " + n + "\ntexture=" + n + "\n";
  }
  write("aircraft.cfg", cfg);
  for (int number : {1, 10, 100, 999, 1000}) livery("texture." + std::to_string(number), number);

  const struct {
    std::string title;
    std::optional<double> livery;
  } cases[] = {
      {"Livery 1", 1},
      {"Livery 10", 10},
      {"Livery 100", 100},
      {"Livery 999", 999},  // the last section searched
      {"Livery 1000", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(liveryFor(c.title), c.livery) << c.title;
}

// A title no section has leaves the livery variables unset; the maker is
// told which file was searched for which title.
TEST_F(LiveryModelIniTest, ATitleNoSectionHasIsTold) {
  write("aircraft.cfg",
        "[fltsim.0]\ntitle=Qev Tamber Mk20 Desert\ntexture=Desert\n\n"
        "[fltsim.1]\ntitle=Qev Escape\ntexture=..\\Elsewhere\n\n"
        "[fltsim.3]\ntitle=Qev Tamber Mk20 Navy\ntexture=Navy\n");
  livery("texture.Desert", 1);
  std::vector<std::string> told;
  qev::os::control::setDiagnosticSink([&](const std::string& line) { told.push_back(line); });
  const std::string cfg = folder.string() + "\\aircraft.cfg";
  const auto notFound = [&](const std::string& title) {
    return std::vector<std::string>{"Qev_Ostrane: " + cfg +
                                    ": no [fltsim.N] section has the aircraft's title \"" + title +
                                    "\" (letter case counts); no livery's model.ini is read"};
  };
  const struct {
    std::string title;
    std::optional<double> livery;
    std::vector<std::string> told;
  } cases[] = {
      {"Qev Tamber Mk20 Desert", 1, {}},
      {"Qev Tamber Mk20 desert", std::nullopt, notFound("Qev Tamber Mk20 desert")},
      {"Qev Tamber Mk20 Navy", std::nullopt, notFound("Qev Tamber Mk20 Navy")},  // behind the gap
      {"Qev Escape", std::nullopt, {}},  // found; its folder is not read
      {"", std::nullopt, {}},            // fltsim.2, the first section without a title
  };
  for (const auto& c : cases) {
    told.clear();
    EXPECT_EQ(liveryFor(c.title), c.livery) << c.title;
    EXPECT_EQ(told, c.told) << c.title;
  }
  qev::os::control::setDiagnosticSink(nullptr);
}

// Without an aircraft.cfg to read, the maker is told that, and where the
// file was looked for: a relative name is taken from the current folder,
// the host's.
TEST_F(LiveryModelIniTest, AnAircraftCfgThatCannotBeReadIsToldAsSuch) {
  fs::create_directories(folder / "Folder" / "aircraft.cfg");
  std::vector<std::string> told;
  qev::os::control::setDiagnosticSink([&](const std::string& line) { told.push_back(line); });
  const std::string absolute = (folder / "Missing").string();
  const struct {
    std::string aircraftFolder;
    std::string line;
  } cases[] = {
      {absolute, "Qev_Ostrane: " + absolute + "\\aircraft.cfg is missing (looked for at " +
                     (folder / "Missing" / "aircraft.cfg").string() +
                     "); no livery's model.ini is read"},
      {"SimObjects\\Airplanes\\Qev Nowhere",
       "Qev_Ostrane: SimObjects\\Airplanes\\Qev Nowhere\\aircraft.cfg is missing (looked for at " +
           (fs::current_path() / "SimObjects" / "Airplanes" / "Qev Nowhere" / "aircraft.cfg")
               .string() +
           "); no livery's model.ini is read"},
      {(folder / "Folder").string(), "Qev_Ostrane: " + (folder / "Folder").string() +
                                         "\\aircraft.cfg cannot be read (" +
                                         (folder / "Folder" / "aircraft.cfg").string() + ": "},
  };
  for (const auto& c : cases) {
    told.clear();
    LiveryModelIni::loadForTitle(c.aircraftFolder, "Qev");
    ASSERT_EQ(told.size(), 1u) << c.aircraftFolder;
    EXPECT_EQ(told[0].substr(0, c.line.size()), c.line);
  }
  qev::os::control::setDiagnosticSink(nullptr);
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
  // characters fit in the 4094 bytes a cut section keeps, and maybe a line
  // after it. With all 14 the line is whole: alone it fits with its NUL,
  // and before another line only its NUL is cut.
  const std::string last = "Last=123456789";
  const struct {
    int kept;
    bool lineAfter;
    bool lastApplied;
  } cases[] = {{0, false, false}, {6, false, false}, {13, false, false},
               {13, true, false}, {14, false, true}, {14, true, true}};
  for (const auto& c : cases) {
    simhost::PanelHost panel;
    panel.installInto(ImportTable);
    const std::size_t padLine = 4094 - c.kept - 1;
    const std::string pad = "P" + std::string(padLine - 3, 'a') + "=1";
    write("model.ini", "[model]\n" + pad + "\n" + last + "\n" + (c.lineAfter ? "After=1\n" : ""));
    LiveryModelIni::applyModelSection((folder / "model.ini").string());
    const std::string label = std::to_string(c.kept) + (c.lineAfter ? " with a line after" : "");
    EXPECT_EQ(panel.get(pad.substr(0, pad.size() - 2)), 1.0) << label;
    if (c.lastApplied) {
      EXPECT_EQ(panel.get("Last"), 123456789.0) << label;
    } else {
      EXPECT_FALSE(panel.find("Last")) << label;
    }
    EXPECT_FALSE(panel.find("After")) << label;
  }
  host.installInto(ImportTable);
}

}  // namespace
