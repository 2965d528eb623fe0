/*
 * Checks NamedVariable and AircraftVariable against a simulated panel host that is installed into
 * ImportTable before each case. The cases expect the following: names that differ only in case
 * resolve to one shared variable that starts at 0; registerWithValue writes its value over
 * whatever the host held; registering again replaces the name, index and id; and an aircraft
 * variable reads by name, units and index, giving 0 for an unset index or an unknown name.
 */
#include "bridge/named_variable.h"

#include <gtest/gtest.h>

#include "bridge/panels.h"
#include "simhost/panel_host.h"

namespace {

class NamedVariableTest : public ::testing::Test {
 protected:
  // Each case gets a fresh host, so ids and values set in one case never carry into the next.
  void SetUp() override { host.installInto(ImportTable); }
  simhost::PanelHost host;
};

TEST_F(NamedVariableTest, TwoRecordsOfOneNameShareTheVariable) {
  NamedVariable a, b;
  EXPECT_EQ(a.id(), 0u);
  a.registerAs("AircraftID", 0);
  b.registerAs("aircraftid", 0);
  EXPECT_NE(a.id(), 0u);
  EXPECT_EQ(a.id(), b.id());
  EXPECT_EQ(a.get(), 0.0);  // a new variable reads 0
  a.set(3.5);
  EXPECT_EQ(b.get(), 3.5);
}

TEST_F(NamedVariableTest, RegisterWithValueOverwritesWhatWasSet) {
  host.set("ElevatorMax", 80);
  NamedVariable limit;
  limit.registerWithValue("ElevatorMax", 100);
  EXPECT_EQ(host.get("ElevatorMax"), 100);
  host.set("ElevatorMax", 70);
  limit.registerWithValue("ElevatorMax", 100);
  EXPECT_EQ(limit.get(), 100);
  EXPECT_EQ(limit.engineIndex(), 0);
}

TEST_F(NamedVariableTest, RegisteringUnderANewNameReplacesNameIndexAndId) {
  NamedVariable v;
  v.registerAs("Throttle3Position", 3);
  auto first = v.id();
  v.registerAs("Throttle1Value", 0);
  EXPECT_EQ(v.name(), "Throttle1Value");
  EXPECT_EQ(v.engineIndex(), 0);
  EXPECT_NE(v.id(), first);
  EXPECT_EQ(v.id(), *host.find("Throttle1Value"));
}

TEST_F(NamedVariableTest, AircraftVariableReadsByEnumsAndIndex) {
  host.setSimVar("GENERAL ENG RPM", "rpm", 2, 2100);
  AircraftVariable rpm2, rpm1, unknown;
  rpm2.lookup("GENERAL ENG RPM", "rpm", 2);
  rpm1.lookup("GENERAL ENG RPM", "rpm", 1);
  unknown.lookup("NO SUCH VARIABLE", "rpm", 0);
  EXPECT_EQ(rpm2.get(), 2100);
  EXPECT_EQ(rpm1.get(), 0);
  EXPECT_EQ(unknown.get(), 0);
  EXPECT_EQ(rpm2.index(), 2);
}

}  // namespace
