// The page for aircraft makers lists the module's long tables so that it can
// be read on its own: the families, the script's input slots and output
// entries, the binding names of axisConfig.cfg with the families that act on
// each, and the "Sound" functions.
// Each listing must say what the code's table says, row for row; on a
// difference the test prints the listing the code gives, to paste in, and
// the lines that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/aircraft_families.h"
#include "bridge/livery_model_ini.h"
#include "bridge/panels.h"
#include "events/input/custom_tables.h"
#include "platform/os/diagnostics.h"
#include "script/script_slots.h"
#include "simhost/panel_host.h"
#include "sound/sound_engine.h"
#include "sound/sound_lua.h"
#include "tests/docs/binding_probe.h"
#include "tests/support/temp_folder.h"

namespace {

std::string pageText() {
  std::ifstream in(QEV_MAKERS_PAGE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines between "<!-- table: NAME ..." and "<!-- end of table -->",
// joined with line ends; empty when the page has no such table.
std::string markedTable(const std::string& page, std::string_view name) {
  const std::string start = "<!-- table: " + std::string(name) + " ";
  const std::size_t marker = page.find(start);
  if (marker == std::string::npos) return {};
  const std::size_t from = page.find('\n', marker) + 1;
  const std::size_t to = page.find("<!-- end of table -->", from);
  if (to == std::string::npos) return {};
  return page.substr(from, to - from);
}

std::string lines(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
std::string code(std::string_view text) { return "`" + std::string(text) + "`"; }

std::string inputSlotListing() {
  std::vector<std::string> rows{"| slot | what the script gets |", "|---|---|"};
  for (const ScriptInputSlot& slot : kScriptInputSlots) {
    const std::string what =
        slot.isSimVar() ? "simulation variable " + quoted(slot.name) + " in " + quoted(slot.units)
                        : quoted(slot.name);
    rows.push_back("| " + std::to_string(slot.slot) + " | " + what + " |");
  }
  return lines(rows);
}

std::string outputEntryListing() {
  std::vector<std::string> rows{"| entry | named variable it sets |", "|---|---|"};
  for (const ScriptOutputSlot& slot : kScriptOutputSlots)
    rows.push_back("| " + std::to_string(slot.slot) + " | " + quoted(slot.name) + " |");
  return lines(rows);
}

// The family's name as makers know it; its folder is not always that.
std::string familyName(AircraftType type) {
  switch (type) {
    case AircraftType::Corrin: return "Corrin";
    case AircraftType::Tamber: return "Tamber";
    case AircraftType::Velloc: return "Velloc";
    case AircraftType::Harrox: return "Harrox";
    case AircraftType::Drevan: return "Drevan";
    case AircraftType::Lumeth: return "Lumeth";
    case AircraftType::Pellam: return "Pellam";
    case AircraftType::Sarvik: return "Sarvik";
    case AircraftType::Fennic: return "Fennic";
    case AircraftType::Oskil: return "Oskil";
    case AircraftType::Ghellan: return "Ghellan";
    case AircraftType::Morvath: return "Morvath";
    case AircraftType::Unknown: break;
  }
  return "?";
}

std::string familyRow(const AircraftFamily& family) {
  const bool familyOnly64 = family.builds == Builds::Only64Bit;
  std::string folders;
  std::string logs;
  std::string logs64;
  for (const AircraftMark& mark : family.marks) {
    const std::string number = std::to_string(mark.mark);
    if (!mark.folder.empty())
      folders += (folders.empty() ? " (mark " : ", ") + number + ": " + code(mark.folder);
    std::string& list = mark.builds == Builds::Only64Bit && !familyOnly64 ? logs64 : logs;
    list += (list.empty() ? "" : ", ") + number + " " + code(mark.logFile);
  }
  if (!folders.empty()) folders += ")";
  if (!logs64.empty()) logs += ", 64-bit only: " + logs64;
  logs += (logs.empty() ? "" : "; ") + code(family.otherMarksLog);
  return "| " + std::to_string(static_cast<int>(family.type)) + " | " + familyName(family.type) +
         (familyOnly64 ? " (64-bit only)" : "") + " | " + code(family.folder) + folders + " | " +
         code(family.script) + " / " + code(family.compiledScript) + " | " + logs + " |";
}

std::string familyListing() {
  std::vector<std::string> rows{
      "| AircraftID | family | folder (`<Family>`) | plain / compiled script | maintenance logs "
      "(mark: file; other marks) |",
      "|---|---|---|---|---|"};
  for (const AircraftFamily& family : kAircraftFamilies) rows.push_back(familyRow(family));
  rows.push_back("| any other | none | " + code(kNoFamilyName) + " | " + code(kDefaultScript) +
                 " / " + code(kDefaultCompiledScript) + " | " + code(kNoFamilyName) + " |");
  return lines(rows);
}

TEST(AircraftMakersPage, ListsTheModulesTablesAsTheCodeHasThem) {
  const std::string page = pageText();
  ASSERT_FALSE(page.empty()) << "cannot read " << QEV_MAKERS_PAGE;
  const struct {
    const char* table;
    std::string listing;
  } cases[] = {
      {"families", familyListing()},
      {"input slots", inputSlotListing()},
      {"output entries", outputEntryListing()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(markedTable(page, c.table), c.listing)
        << "the table \"" << c.table << "\" of " << QEV_MAKERS_PAGE
        << " differs from the code's (the second listing above)";
}

// Every function of the script's "Sound" table has its row, and no row names
// a function the table lacks; a function only one module has says which.
TEST(AircraftMakersPage, ListsEverySoundFunctionAndTheLiveSoundLimit) {
  const std::string table = markedTable(pageText(), "sound functions");
  ASSERT_FALSE(table.empty());
  std::set<std::string> listed;
  std::set<std::string> listedFor64BitOnly;
  const std::regex name(R"(`Sound\.(\w+))");
  std::istringstream rows(table);
  for (std::string row; std::getline(rows, row);) {
    const bool only64 = row.find("64-bit module only") != std::string::npos;
    for (std::sregex_iterator it(row.begin(), row.end(), name), end; it != end; ++it)
      (only64 ? listedFor64BitOnly : listed).insert((*it)[1]);
  }
  std::set<std::string> registered;
  for (std::size_t i = 0; i < soundFunctionCount; ++i) registered.insert(soundFunctions[i].name);
#if !QEV_HOST_32BIT
  listed.insert(listedFor64BitOnly.begin(), listedFor64BitOnly.end());
#endif
  EXPECT_EQ(listed, registered);
  EXPECT_NE(table.find("at most " + std::to_string(kMaxLiveSounds) + " live sounds"),
            std::string::npos);
}

// The lines of the indented block right after the line holding `marker`,
// without their indentation; none when the page has no such marker.
std::optional<std::string> blockAfter(const std::string& page, const std::string& marker) {
  const std::size_t at = page.find(marker);
  if (at == std::string::npos) return std::nullopt;
  std::istringstream lines(page.substr(page.find('\n', at) + 1));
  std::string block;
  std::string blanks;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      blanks += "\n";
    } else if (line.starts_with("    ")) {
      block += blanks + line.substr(4) + "\n";
      blanks.clear();
    } else {
      break;
    }
  }
  return block;
}

// The title in a marker "<!-- example: ... the title "TITLE" -->".
std::optional<std::string> exampleTitle(const std::string& page, const std::string& start) {
  const std::regex marker("<!-- example: " + start + " for the title \"([^\"]*)\" -->");
  std::smatch found;
  if (!std::regex_search(page, found, marker)) return std::nullopt;
  return found[1].str();
}

// The livery section's example: its files, written into a folder as the
// host lays them out, are read by the module's own reader with the titles
// the page gives, and must set what the page says.
TEST(AircraftMakersPage, TheLiveryExampleSetsWhatThePageSays) {
  const std::string page = pageText();
  qev_test::TempFolder root;
  std::string aircraftFolder;  // as the host gives it, with backslashes
  const std::regex fileMarker("<!-- example file: ([^>]*) -->");
  for (std::sregex_iterator it(page.begin(), page.end(), fileMarker), end; it != end; ++it) {
    const std::string path = (*it)[1];
    const auto text = blockAfter(page, it->str());
    ASSERT_TRUE(text && !text->empty()) << path;
    std::filesystem::create_directories((root.path() / path).parent_path());
    std::ofstream(root.path() / path, std::ios::binary) << *text;
    if (path.ends_with("/aircraft.cfg")) {
      aircraftFolder = path.substr(0, path.size() - std::string("/aircraft.cfg").size());
      std::replace(aircraftFolder.begin(), aircraftFolder.end(), '/', '\\');
    }
  }
  ASSERT_FALSE(aircraftFolder.empty()) << "the page gives no aircraft.cfg";
  const std::string hostFolder = root.path().string() + "\\" + aircraftFolder;

  std::vector<std::string> told;
  qev::os::control::setDiagnosticSink([&](const std::string& line) { told.push_back(line); });
  // Undone however the test ends: a failed assertion must leave no sink that
  // writes to `told`, nor a panel table of a panel that is gone.
  struct Restore {
    PPANELS panels = ImportTable.PANELSentry.fnptr;
    ~Restore() {
      qev::os::control::setDiagnosticSink(nullptr);
      ImportTable.PANELSentry.fnptr = panels;
    }
  } restore;

  const auto title = exampleTitle(page, "livery variables");
  ASSERT_TRUE(title);
  const std::string table = page.substr(page.find("for the title \"" + *title + "\" -->"));
  const std::string rows = table.substr(0, table.find("<!-- end of example -->"));
  const std::regex row("\\| \"(\\w+)\" \\| (-?\\d+) \\|");
  std::size_t listed = 0;
  {
    simhost::PanelHost panel;
    panel.installInto(ImportTable);
    LiveryModelIni::loadForTitle(hostFolder, *title);
    for (std::sregex_iterator it(rows.begin(), rows.end(), row), end; it != end; ++it, ++listed) {
      ASSERT_TRUE(panel.find((*it)[1])) << (*it)[1];
      EXPECT_EQ(panel.get((*it)[1]), std::stod((*it)[2])) << (*it)[1];
    }
    EXPECT_EQ(panel.namedCount(), listed) << "the livery sets variables the page does not list";
    EXPECT_TRUE(told.empty());
  }
  EXPECT_GT(listed, 0u);

  // A title one letter off sets nothing and says so, in the page's words.
  const auto offTitle = exampleTitle(page, "no livery variables");
  ASSERT_TRUE(offTitle);
  ASSERT_EQ(offTitle->size(), title->size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < title->size(); ++i) differing += (*title)[i] != (*offTitle)[i];
  EXPECT_EQ(differing, 1u) << *offTitle << " is not one letter off " << *title;
  {
    simhost::PanelHost panel;
    panel.installInto(ImportTable);
    LiveryModelIni::loadForTitle(hostFolder, *offTitle);
    EXPECT_EQ(panel.namedCount(), 0u);
  }
  const auto line = blockAfter(page, "for the title \"" + *offTitle + "\" -->");
  ASSERT_TRUE(line);
  std::string expected = *line;
  expected.pop_back();  // the block's line end
  expected.replace(expected.find(aircraftFolder), aircraftFolder.size(), hostFolder);
  EXPECT_EQ(told, std::vector<std::string>{expected});
}

// The bindings' tables: one column per family, in the order of their codes.
class BindingTables : public docs_test::BindingProbe {
 protected:
  void SetUp() override {
    for (const AircraftFamily& family : kAircraftFamilies)
      found_.emplace_back(&family, probe(static_cast<std::int32_t>(family.type)));
    noFamily_ = probe(kNoFamilyCode);
  }

  // The Harrox's column says what a code of no family gets too.
  static std::string columnName(const AircraftFamily& family) {
    if (family.type == AircraftType::Harrox) return "Harrox, any other code";
    return familyName(family.type) + (family.builds == Builds::Only64Bit ? " (64-bit only)" : "");
  }

  std::string header(const std::string& first) const {
    std::string row = "| " + first + " |";
    std::string rule = "|---|";
    for (const auto& [family, bindings] : found_) {
      row += " " + columnName(*family) + " |";
      rule += "---|";
    }
    return row + "\n" + rule + "\n";
  }

  std::string axisListing() const {
    std::string text = header("axis binding");
    for (const events::AxisRow& row : events::kAxisRows) {
      text += "| " + code(row.name) + " |";
      for (const auto& [family, bindings] : found_)
        text += bindings.axes.contains(row.name) ? " yes |" : " |";
      text += "\n";
    }
    return text;
  }

  // "yes" for a family that acts on every event the key sends, "press" or
  // "release" for one that acts on that one only.
  std::string keyListing() const {
    std::string text = header("key binding | sends");
    text.replace(text.find("|---|"), 5, "|---|---|");
    for (const events::ShortcutRow& row : events::kShortcutRows) {
      const bool release = row.upEventId != events::kNoSecondEvent;
      text += "| " + code(row.name) + " | " + (release ? "press and release" : "press") + " |";
      for (const auto& [family, bindings] : found_) {
        const bool onPress = bindings.presses.contains(row.name);
        const bool onRelease = bindings.releases.contains(row.name);
        if (onPress && (onRelease || !release))
          text += " yes |";
        else if (onPress || onRelease)
          text += onPress ? " press |" : " release |";
        else
          text += " |";
      }
      text += "\n";
    }
    return text;
  }

  // The 32-bit module has no handler of a 64-bit-only family to try: its
  // columns are taken from the page as they stand.
  std::string inThisBuild(const std::string& listing, const std::string& page) const {
#if QEV_HOST_32BIT
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < found_.size(); ++i)
      if (found_[i].first->builds == Builds::Only64Bit) kept.push_back(i);
    std::map<std::string, std::vector<std::string>> pageRows;
    std::istringstream pageLines(page);
    for (std::string line; std::getline(pageLines, line);) {
      const auto cells = cellsOf(line);
      if (!cells.empty()) pageRows[cells.front()] = cells;
    }
    const std::size_t firstFamily = listing.starts_with("| key binding") ? 2 : 1;
    std::string text;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("|---")) {
        text += line + "\n";
        continue;
      }
      auto cells = cellsOf(line);
      const auto pageRow = pageRows.find(cells.front());
      if (pageRow != pageRows.end() && pageRow->second.size() == cells.size())
        for (std::size_t i : kept) cells[firstFamily + i] = pageRow->second[firstFamily + i];
      std::string joined = "|";
      for (const std::string& cell : cells) joined += cell.empty() ? " |" : " " + cell + " |";
      text += joined + "\n";
    }
    return text;
#else
    (void)page;
    return listing;
#endif
  }

  static constexpr std::int32_t kNoFamilyCode = 13;
  static_assert(findAircraftFamily(kNoFamilyCode) == nullptr);
  std::vector<std::pair<const AircraftFamily*, docs_test::FamilyBindings>> found_;
  docs_test::FamilyBindings noFamily_;

 private:
  // The cells of a table line, without their surrounding blanks.
  static std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    if (!line.starts_with("|")) return cells;
    std::size_t from = 1;
    for (std::size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1) {
      std::string cell = line.substr(from, bar - from);
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      cells.push_back(cell);
    }
    return cells;
  }
};

TEST_F(BindingTables, ListEveryBindingWithTheFamiliesThatActOnIt) {
  const std::string page = pageText();
  const std::string axes = markedTable(page, "axis bindings");
  const std::string keys = markedTable(page, "key bindings");
  EXPECT_EQ(axes, inThisBuild(axisListing(), axes))
      << "the table \"axis bindings\" of " << QEV_MAKERS_PAGE
      << " differs from the code's (the second listing above)";
  EXPECT_EQ(keys, inThisBuild(keyListing(), keys))
      << "the table \"key bindings\" of " << QEV_MAKERS_PAGE
      << " differs from the code's (the second listing above)";

  for (const auto& [family, bindings] : found_) {
    if (family->type != AircraftType::Harrox) continue;
    EXPECT_EQ(noFamily_.axes, bindings.axes);
    EXPECT_EQ(noFamily_.presses, bindings.presses);
    EXPECT_EQ(noFamily_.releases, bindings.releases);
  }

  // A key the handler takes while the probe sees no effect of it is either
  // one the family takes on purpose to do nothing, or an effect the probe's
  // starts do not show; only the former may be left out of the tables.
  for (const auto& [family, bindings] : found_) {
    const std::set<std::string> expected =
        family->type == AircraftType::Velloc
            ? std::set<std::string>{"Light_Cockpit press", "Light_Nav press", "Light_Strobe press"}
            : std::set<std::string>{};
    EXPECT_EQ(bindings.takenWithoutEffect, expected) << familyName(family->type);
  }
}

}  // namespace
