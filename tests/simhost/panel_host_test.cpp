#include "simhost/panel_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using simhost::PanelHost;

// Names, units and variables are one whatever their case, and only then:
// a name that differs in anything but case is another.
TEST(PanelHost, NamesAreOneWithoutRegardToCase) {
  const struct {
    const char* first;
    const char* second;
    bool same;
  } cases[] = {
      {"AircraftID", "AIRCRAFTID", true},
      {"Eng1_RPM", "eng1_rpm", true},
      {"Random_1", "Random_10", false},
      {"Brake L", "BrakeL", false},
      {"A", "a", true},
      {"Gear[1]", "GEAR[1]", true},
      {"ab", "ba", false},
  };
  for (const auto& c : cases) {
    PanelHost panel;
    const auto first = panel.registerName(c.first);
    const auto second = panel.registerName(c.second);
    EXPECT_EQ(first == second, c.same) << c.first << " / " << c.second;
    EXPECT_EQ(panel.find(c.second), second) << c.second;
    EXPECT_EQ(panel.nameOf(first), c.first);  // the name as first registered
    EXPECT_EQ(panel.unitsEnum(c.first) == panel.unitsEnum(c.second), c.same) << c.first;
    EXPECT_EQ(panel.simVarEnum(c.first) == panel.simVarEnum(c.second), c.same) << c.first;
  }
}

// Ids stay what they were given as the table grows, and each reaches its
// own value.
TEST(PanelHost, IdsStayAsManyNamesAreRegistered) {
  PanelHost panel;
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < 2000; ++i) {
    ids.push_back(panel.registerName("Var_" + std::to_string(i)));
    panel.setValue(ids.back(), i);
  }
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(ids[i], static_cast<std::uint32_t>(i + 1));
    ASSERT_EQ(panel.find("VAR_" + std::to_string(i)), ids[i]);
    ASSERT_EQ(panel.value(ids[i]), i);
  }
  EXPECT_EQ(panel.namedCount(), 2000u);
  // Id 0 and ids never given read 0 and take no writes.
  for (std::uint32_t id : {0u, 2001u, 0xFFFFFFFFu}) {
    panel.setValue(id, 5);
    EXPECT_EQ(panel.value(id), 0) << id;
  }
  EXPECT_FALSE(panel.find("Var_2000"));
  EXPECT_EQ(panel.get("Var_2000"), 0);
}

// A simulation variable holds one value per units and index.
TEST(PanelHost, SimulationVariablesKeepOneValuePerUnitsAndIndex) {
  PanelHost panel;
  panel.setSimVar("GENERAL ENG RPM", "rpm", 1, 2100);
  panel.setSimVar("GENERAL ENG RPM", "rpm", 2, 1900);
  panel.setSimVar("general eng rpm", "RPM", 1, 2200);  // the same slot again
  panel.setSimVar("GENERAL ENG RPM", "percent", 1, 80);
  const auto rpm = panel.simVarEnum("GENERAL ENG RPM");
  const auto units = panel.unitsEnum("rpm");
  EXPECT_EQ(panel.aircraftVarGet(rpm, units, 1), 2200);
  EXPECT_EQ(panel.aircraftVarGet(rpm, units, 2), 1900);
  EXPECT_EQ(panel.aircraftVarGet(rpm, panel.unitsEnum("Percent"), 1), 80);
  EXPECT_EQ(panel.simVar("General Eng Rpm", "rpm", 2), 1900);
  // Unknown variables, units and indexes, and enums never given, read 0.
  EXPECT_EQ(panel.aircraftVarGet(rpm, units, 3), 0);
  EXPECT_EQ(panel.simVar("NO SUCH VARIABLE", "rpm", 1), 0);
  EXPECT_EQ(panel.simVar("GENERAL ENG RPM", "knots", 1), 0);
  for (std::int32_t variable : {0, -1, 9999})
    EXPECT_EQ(panel.aircraftVarGet(variable, units, 1), 0);
}

// The observer hears a write only when the value changes (bit for bit, so
// a NaN written again is no change, and -0 after 0 is one).
TEST(PanelHost, ChangeObserverHearsOnlyChanges) {
  PanelHost panel;
  std::vector<std::string> heard;
  panel.setChangeObserver([&](const std::string& name, double value) {
    heard.push_back(name + "=" + std::to_string(value));
  });
  const auto id = panel.registerName("Flaps");
  panel.setValue(id, 0);
  panel.setValue(id, 1);
  panel.setValue(id, 1);
  panel.setValue(id, -0.0);
  panel.setValue(id, -0.0);
  panel.set("FLAPS", 2);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"Flaps=1.000000", "Flaps=-0.000000", "Flaps=2.000000"}));
  panel.setChangeObserver(nullptr);
  panel.setValue(id, 3);
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(panel.value(id), 3);
}

}  // namespace
