// The page for aircraft makers lists the module's long tables so that it can
// be read on its own: the families, the script's input slots and output
// entries, the binding names of axisConfig.cfg with what each does in each
// family and each family's axis scale, the "Sound" functions and the
// maintenance log's variables.
// Each listing must say what the code's table says, row for row; on a
// difference the test prints the listing the code gives, to paste in, and
// the lines that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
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
#include "store/persisted_names.h"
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

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }
std::string code(std::string_view text) { return "`" + std::string(text) + "`"; }

std::string inputSlotListing() {
  std::vector<std::string> rows{"| slot | what the script gets |", "|---|---|"};
  for (const ScriptInputSlot& slot : kScriptInputSlots) {
    const std::string what = slot.isSimVar() ? "simulation variable " + inQuotes(slot.name) +
                                                   " in " + inQuotes(slot.units)
                                             : inQuotes(slot.name);
    rows.push_back("| " + std::to_string(slot.slot) + " | " + what + " |");
  }
  return lines(rows);
}

std::string outputEntryListing() {
  std::vector<std::string> rows{"| entry | named variable it sets |", "|---|---|"};
  for (const ScriptOutputSlot& slot : kScriptOutputSlots)
    rows.push_back("| " + std::to_string(slot.slot) + " | " + inQuotes(slot.name) + " |");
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

// The list of the maintenance log's variables holds every position of the
// log in file order; the sentence above it says where this build's log
// ends, so a maker of either module knows what comes back.
TEST(AircraftMakersPage, ListsTheMaintenanceLogsVariables) {
  const std::string page = pageText();
  const std::size_t start = page.find("<!-- list: maintenance log ");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = page.find("<!-- end of list -->", start);
  ASSERT_NE(end, std::string::npos);
  const std::size_t from = page.find('\n', start);
  const std::string list = page.substr(from, end - from);
  std::vector<std::string> listed;
  const std::regex name("\"([^\"]+)\"");
  for (std::sregex_iterator it(list.begin(), list.end(), name), last; it != last; ++it)
    listed.push_back((*it)[1]);
  const std::vector<std::string> logged(kPersistedVariableNames.begin() + 1,
                                        kPersistedVariableNames.end());
  EXPECT_EQ(listed, logged);

  // The page's lines wrap anywhere; the sentence is looked for on one line.
  const std::string text = std::regex_replace(page, std::regex("\\s+"), " ");
  const std::string named = std::to_string(kLogValueCount - 1);
#if QEV_HOST_32BIT
  const std::string ends = "the 32-bit module's holds the first " + named + " of them, up to " +
                           inQuotes(logVariableName(kLogValueCount - 1)) + ", then \"TheLast\"";
#else
  const std::string ends = "The 64-bit module's log holds the " + named +
                           " named variables below, in this order, then \"TheLast\"";
#endif
  EXPECT_NE(text.find(ends), std::string::npos) << "the page does not say: " << ends;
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

// A number as the page writes it: whole numbers without a point.
std::string numberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// What an event does, as the bindings' tables say it. An axis's variables
// follow its position, so they go without a value.
std::string effectText(const docs_test::Effect& effect, bool axis) {
  std::vector<std::string> parts;
  for (const auto& [name, value] : effect.variables)
    parts.push_back(inQuotes(name) + (value && !axis ? " = " + numberText(*value) : ""));
  const auto event = [](const std::string& name) {
    return name.starts_with("key event ") || name.starts_with("client event ") ? name : code(name);
  };
  for (const std::string& name : effect.sent) parts.push_back(event(name));
  for (const std::string& name : effect.ended) parts.push_back("ends " + event(name));
  for (const std::string& name : effect.simVars)
    parts.push_back("simulation variable " + inQuotes(name));
  std::string texts;
  for (const std::string& text : effect.texts)
    texts += (texts.empty() ? "text " : " or ") + inQuotes(text);
  if (!texts.empty()) parts.push_back(texts);
  if (effect.inputGroups) parts.push_back("the other key bindings off or on");
  for (const std::string& function : effect.otherCalls) parts.push_back(code(function));
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// The bindings' tables: a row per binding, a cell per event it sends, in
// which the families that act on the event stand with what it does there.
class BindingTables : public docs_test::BindingProbe {
 protected:
  void SetUp() override {
    for (const AircraftFamily& family : kAircraftFamilies)
      found_.emplace_back(&family, probe(static_cast<std::int32_t>(family.type)));
    noFamily_ = probe(kNoFamilyCode);
  }

  // What each family does with the event ("NAME axis", "NAME press" or
  // "NAME release"), in the order of their codes; families that do nothing
  // with it are left out.
  using FamilyEffects = std::vector<std::pair<std::string, std::string>>;
  FamilyEffects effectsOf(const std::string& event) const {
    FamilyEffects effects;
    for (const auto& [family, bindings] : found_) {
      const auto effect = bindings.effects.find(event);
      if (effect != bindings.effects.end())
        effects.emplace_back(familyName(family->type),
                             effectText(effect->second, event.ends_with(" axis")));
    }
    return effects;
  }

  // One cell: a line per effect with the families that have it, in the
  // order of their first family. When every family acts, the largest group
  // is "every other family" on the last line, or "every family" alone.
  std::string cell(const FamilyEffects& effects) const {
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;  // effect, families
    for (const auto& [family, effect] : effects) {
      auto group = std::find_if(groups.begin(), groups.end(),
                                [&](const auto& g) { return g.first == effect; });
      if (group == groups.end()) group = groups.insert(groups.end(), {effect, {}});
      group->second.push_back(family);
    }
    std::optional<std::size_t> others;
    if (effects.size() == found_.size() && !groups.empty()) {
      others = 0;
      for (std::size_t i = 1; i < groups.size(); ++i)
        if (groups[i].second.size() > groups[*others].second.size()) others = i;
    }
    std::string text;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (i == others) continue;
      std::string families;
      for (const std::string& family : groups[i].second)
        families += (families.empty() ? "" : ", ") + family;
      text += (text.empty() ? "" : "<br>") + families + ": " + groups[i].first;
    }
    if (others) {
      const std::string who = groups.size() == 1 ? "every family" : "every other family";
      text += (text.empty() ? "" : "<br>") + who + ": " + groups[*others].first;
    }
    return text;
  }

  // The families and effects a cell of the page gives, in the order of the
  // families' codes; the inverse of cell().
  FamilyEffects effectsIn(const std::string& text) const {
    std::map<std::string, std::string> byFamily;
    std::optional<std::string> others;
    std::size_t from = 0;
    while (from < text.size()) {
      std::size_t end = text.find("<br>", from);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(from, end - from);
      from = end + 4;
      const std::size_t colon = line.find(": ");
      if (colon == std::string::npos) continue;
      const std::string who = line.substr(0, colon);
      const std::string effect = line.substr(colon + 2);
      if (who == "every family" || who == "every other family") {
        others = effect;
        continue;
      }
      for (std::size_t at = 0; at <= who.size();) {
        std::size_t comma = who.find(", ", at);
        if (comma == std::string::npos) comma = who.size();
        byFamily[who.substr(at, comma - at)] = effect;
        at = comma + 2;
      }
    }
    FamilyEffects effects;
    for (const auto& [family, bindings] : found_) {
      const std::string name = familyName(family->type);
      const auto given = byFamily.find(name);
      if (given != byFamily.end())
        effects.emplace_back(name, given->second);
      else if (others)
        effects.emplace_back(name, *others);
    }
    return effects;
  }

  // The cell for the event in this build. The 32-bit module has no handler
  // of a 64-bit-only family to try: what the page gives for those families
  // stands as it is.
  std::string cellInThisBuild(const std::string& event, const std::string& pageCell) const {
    FamilyEffects effects = effectsOf(event);
#if QEV_HOST_32BIT
    std::set<std::string> only64;
    for (const auto& [family, bindings] : found_)
      if (family->builds == Builds::Only64Bit) only64.insert(familyName(family->type));
    std::map<std::string, std::string> merged;
    for (const auto& [family, effect] : effects)
      if (!only64.contains(family)) merged[family] = effect;
    for (const auto& [family, effect] : effectsIn(pageCell))
      if (only64.contains(family)) merged[family] = effect;
    effects.clear();
    for (const auto& [family, bindings] : found_) {
      const auto effect = merged.find(familyName(family->type));
      if (effect != merged.end()) effects.push_back(*effect);
    }
#else
    (void)pageCell;
#endif
    return cell(effects);
  }

  // The page's cells by the first cell of their row.
  static std::map<std::string, std::vector<std::string>> rowsOf(const std::string& table) {
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
      const auto cells = cellsOf(line);
      if (!cells.empty()) rows[cells.front()] = cells;
    }
    return rows;
  }

  // The page's cell `column` of the row for `name`; empty when it has none.
  static std::string pageCell(const std::map<std::string, std::vector<std::string>>& rows,
                              const std::string& name, std::size_t column) {
    const auto row = rows.find(name);
    return row == rows.end() || row->second.size() <= column ? "" : row->second[column];
  }

  static std::string line(const std::vector<std::string>& cells) {
    std::string text = "|";
    for (const std::string& cell : cells) text += cell.empty() ? " |" : " " + cell + " |";
    return text + "\n";
  }

  std::string axisListing(const std::string& page) const {
    const auto rows = rowsOf(page);
    std::string text = "| axis binding | what it moves |\n|---|---|\n";
    for (const events::AxisRow& row : events::kAxisRows) {
      const std::string name = code(row.name);
      text +=
          line({name, cellInThisBuild(std::string(row.name) + " axis", pageCell(rows, name, 1))});
    }
    return text;
  }

  std::string keyListing(const std::string& page) const {
    const auto rows = rowsOf(page);
    std::string text = "| key binding | sends | on press | on release |\n|---|---|---|---|\n";
    for (const events::ShortcutRow& row : events::kShortcutRows) {
      const std::string name = code(row.name);
      const bool release = row.upEventId != events::kNoSecondEvent;
      text += line(
          {name, release ? "press and release" : "press",
           cellInThisBuild(std::string(row.name) + " press", pageCell(rows, name, 2)),
           release ? cellInThisBuild(std::string(row.name) + " release", pageCell(rows, name, 3))
                   : ""});
    }
    return text;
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

TEST_F(BindingTables, ListEveryBindingWithWhatEachFamilyDoesWithIt) {
  const std::string page = pageText();
  const std::string axes = markedTable(page, "axis bindings");
  const std::string keys = markedTable(page, "key bindings");
  EXPECT_EQ(axes, axisListing(axes)) << "the table \"axis bindings\" of " << QEV_MAKERS_PAGE
                                     << " differs from the code's (the second listing above)";
  EXPECT_EQ(keys, keyListing(keys)) << "the table \"key bindings\" of " << QEV_MAKERS_PAGE
                                    << " differs from the code's (the second listing above)";

  for (const auto& [family, bindings] : found_) {
    if (family->type != AircraftType::Harrox) continue;
    EXPECT_EQ(noFamily_.effects, bindings.effects);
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

// The axis scale: every family's handler, given each axis bound plainly and
// inverted, is moved to each raw position; what it sets (a named variable, a
// simulation variable or the data of the host event it sends) must be what
// the page's line for that axis and family says. A family that moves an axis
// finds a line for it; a line naming a family that moves nothing is wrong.
class AxisScale : public events_test::EventsFixture {
 protected:
  static constexpr std::int32_t kRaws[] = {-32768, 0, 32767};
  using Values = std::array<std::optional<double>, std::size(kRaws)>;

  Values valuesAfter(const AircraftFamily& family, const events::AxisRow& row, bool inverted) {
    identify(static_cast<std::int32_t>(family.type));
    writeConfig("FSX", identity->familyName(),
                std::string(row.name) + " joystick:0:slider" + (inverted ? " True" : "") + "\n");
    const auto plane = makePlane();
    const HANDLE connection = openConnection();
    plane->registerEvents(connection);
    Values values;
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] = valueAfter(*plane, row, kRaws[i], connection);
    SimConnect_Close(connection);
    return values;
  }

 private:
  std::optional<double> valueAfter(events::EventsPlane& plane, const events::AxisRow& row,
                                   std::int32_t raw, HANDLE connection) {
    constexpr double kUntouched = 12345.5;
    for (std::uint32_t id = 1; id <= panel.namedCount(); ++id) panel.setValue(id, kUntouched);
    simconnect_host::clearCalls();
    plane.onCustomAxisEvent(event(row.eventId, raw), connection);
    std::optional<double> value;
    for (std::uint32_t id = 1; id <= panel.namedCount(); ++id) {
      if (panel.value(id) == kUntouched) continue;
      EXPECT_TRUE(!value || *value == panel.value(id)) << row.name << " sets two values";
      value = panel.value(id);
    }
    for (const auto& call : simconnect_host::calls()) {
      if (call.function == "SimConnect_SetDataOnSimObject" && call.bytes.size() == sizeof(double)) {
        double trim = 0;
        std::memcpy(&trim, call.bytes.data(), sizeof trim);
        value = trim;
      } else if (call.function == "SimConnect_TransmitClientEvent") {
        value = static_cast<std::int32_t>(std::stoul(call.args[2]));
      }
    }
    return value;
  }
};

// One line of the page's table.
struct ScaleLine {
  std::set<std::string> bindings;
  std::string families;  // "every family", "every other family" or names
  std::vector<double> values;
  std::string inverted;
  bool names(const std::string& family) const {
    const std::regex name("(?:^|, )" + family + "(?:,|$)");
    return std::regex_search(families, name);
  }
  bool general() const { return families == "every family" || families == "every other family"; }
};

std::vector<ScaleLine> scaleLines(const std::string& table) {
  const std::regex row(
      R"(\| ((?:`[A-Za-z_]+`(?:, )?)+) \| ([^|]+) \| [^|]+ \| (-?[0-9.]+) \| (-?[0-9.]+) \| (-?[0-9.]+) \| ([^|]+) \|)");
  const std::regex name("`([A-Za-z_]+)`");
  std::vector<ScaleLine> lines;
  for (std::sregex_iterator it(table.begin(), table.end(), row), end; it != end; ++it) {
    ScaleLine line;
    const std::string bindings = (*it)[1];
    for (std::sregex_iterator n(bindings.begin(), bindings.end(), name), none; n != none; ++n)
      line.bindings.insert((*n)[1]);
    line.families = (*it)[2];
    for (int i = 3; i <= 5; ++i) line.values.push_back(std::stod((*it)[i]));
    line.inverted = (*it)[6];
    lines.push_back(line);
  }
  return lines;
}

// The values inverted, as the line's rule gives them from the plain ones:
// "N minus it", "its negative", or the three values themselves after a text.
std::vector<double> invertedValues(const ScaleLine& line, const std::vector<double>& plain) {
  std::smatch found;
  std::vector<double> values;
  if (std::regex_match(line.inverted, found, std::regex(R"((-?[0-9.]+) minus it)"))) {
    for (double value : plain) values.push_back(std::stod(found[1]) - value);
  } else if (line.inverted == "its negative") {
    for (double value : plain) values.push_back(-value);
  } else if (std::regex_search(line.inverted, found,
                               std::regex(R"((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)$)"))) {
    for (int i = 1; i <= 3; ++i) values.push_back(std::stod(found[i]));
  } else {
    ADD_FAILURE() << "no rule in \"" << line.inverted << "\"";
  }
  return values;
}

TEST_F(AxisScale, EveryFamilysAxesGiveWhatThePageSays) {
  const std::vector<ScaleLine> lines = scaleLines(markedTable(pageText(), "axis scale"));
  ASSERT_FALSE(lines.empty());
  // A binding's "every family" line stands alone; beside lines for some
  // families, the rest is "every other family".
  for (const events::AxisRow& row : events::kAxisRows) {
    const std::string binding(row.name);
    std::vector<std::string> general;
    std::size_t named = 0;
    for (const ScaleLine& line : lines) {
      if (!line.bindings.contains(binding)) continue;
      if (line.general())
        general.push_back(line.families);
      else
        ++named;
    }
    if (general.empty()) continue;
    EXPECT_EQ(general.size(), 1u) << binding;
    EXPECT_EQ(general.front(), named == 0 ? "every family" : "every other family") << binding;
  }

  for (const AircraftFamily& family : kAircraftFamilies) {
#if QEV_HOST_32BIT
    // This module flies them as the Harrox; the page gives the 64-bit one's.
    if (family.builds == Builds::Only64Bit) continue;
#endif
    const std::string name = familyName(family.type);
    for (const events::AxisRow& row : events::kAxisRows) {
      const std::string binding(row.name);
      const std::string label = name + " " + binding;
      const Values plain = valuesAfter(family, row, false);
      const Values flipped = valuesAfter(family, row, true);
      const auto own = std::find_if(lines.begin(), lines.end(), [&](const ScaleLine& line) {
        return line.bindings.contains(binding) && line.names(name);
      });
      const auto general = std::find_if(lines.begin(), lines.end(), [&](const ScaleLine& line) {
        return line.bindings.contains(binding) && line.general();
      });
      if (std::none_of(plain.begin(), plain.end(), [](const auto& v) { return v.has_value(); })) {
        EXPECT_EQ(own, lines.end()) << label << ": the family does not move the axis";
        continue;
      }
      const auto line = own != lines.end() ? own : general;
      if (line == lines.end()) {
        ADD_FAILURE() << label << ": no line of the page holds for it";
        continue;
      }
      std::vector<double> given;
      for (std::size_t i = 0; i < plain.size(); ++i) {
        const std::string at = label + " at " + std::to_string(kRaws[i]);
        if (!plain[i] || !flipped[i]) {
          ADD_FAILURE() << at << " sets nothing";
          continue;
        }
        EXPECT_NEAR(*plain[i], line->values[i], 0.0005) << at;
        given.push_back(*plain[i]);
      }
      if (given.size() != plain.size()) continue;
      const std::vector<double> inverted = invertedValues(*line, given);
      for (std::size_t i = 0; i < inverted.size(); ++i) {
        EXPECT_NEAR(*flipped[i], inverted[i], 0.0005) << label << " at " << kRaws[i] << " inverted";
      }
    }
  }
}

}  // namespace
