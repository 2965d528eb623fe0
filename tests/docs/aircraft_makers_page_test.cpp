// The page for aircraft makers lists the module's long tables so that it can
// be read on its own: the families, the script's input slots and output
// entries, the binding names of axisConfig.cfg and the "Sound" functions.
// Each listing must say what the code's table says, row for row; on a
// difference the test prints the listing the code gives, to paste in, and
// the lines that differ.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/aircraft_families.h"
#include "events/input/custom_tables.h"
#include "script/script_slots.h"
#include "sound/sound_engine.h"
#include "sound/sound_lua.h"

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

std::string axisBindingListing() {
  std::vector<std::string> rows{"| axis binding |", "|---|"};
  for (const events::AxisRow& row : events::kAxisRows) rows.push_back("| " + code(row.name) + " |");
  return lines(rows);
}

std::string keyBindingListing() {
  std::vector<std::string> rows{"| key binding | acts on |", "|---|---|"};
  for (const events::ShortcutRow& row : events::kShortcutRows) {
    const bool release = row.upEventId != events::kNoSecondEvent;
    rows.push_back("| " + code(row.name) + " | " + (release ? "press and release" : "press") +
                   " |");
  }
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
      {"axis bindings", axisBindingListing()},
      {"key bindings", keyBindingListing()},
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

}  // namespace
