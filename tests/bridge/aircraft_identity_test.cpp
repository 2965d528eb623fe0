/*
 * Checks how AircraftIdentity turns the panel variables "AircraftID" and "Mark" into a type code,
 * a mark code, a family name and a log file name. These change only on refresh. truncateToInt32
 * must map doubles to 32-bit integers, with one value for anything undefined. The fixture installs
 * a fake panel host into the import table the bridge calls through, and resets the OS control
 * state around each test. In 64-bit builds, the last tests check where the module folder comes
 * from, with and without the module file loaded.
 */
#include "bridge/aircraft_identity.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "bridge/panels.h"
#include "bridge/truncate.h"
#include "platform/os/os_control.h"
#include "simhost/panel_host.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The one code given for NaN, the infinities and values outside the int32 range.
constexpr std::int32_t kInvalid = kTruncateInvalid;

class AircraftIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Routes the bridge's panel calls to this host; tests that install another host put this one
    // back afterwards.
    host.installInto(ImportTable);
    qev::os::control::reset();
  }
  void TearDown() override { qev::os::control::reset(); }
  simhost::PanelHost host;
};

struct IdentityCase {
  std::optional<double> aircraftId;  // none: the panel has not set it
  std::optional<double> mark;
  // What refresh() must return for the case.
  bool refresh;
  // The codes expected after truncation toward zero, or kInvalid where the value has no int32.
  std::int32_t typeCode;
  std::int32_t markCode;
  const char* family;
  const char* logFile;
};

// The 32-bit build knows neither codes 11 and 12 nor the Corrin marks 93 and 95.
constexpr bool k64 = !QEV_HOST_32BIT;

// Values are truncated toward zero, so 3.9 and 99.7 give type 3 and mark 99, and -3.9 gives -3. In
// the 32-bit build, rows for codes 11 and 12 and for marks 93 and 95 expect the unknown names.
const IdentityCase kIdentityCases[] = {
    {std::nullopt, std::nullopt, false, 0, 0, "UNKNOWN", "UNKNOWN"},
    {0.5, 0, true, 0, 0, "UNKNOWN", "UNKNOWN"},
    {kNaN, 0, true, kInvalid, 0, "UNKNOWN", "UNKNOWN"},
    {kInf, 0, true, kInvalid, 0, "UNKNOWN", "UNKNOWN"},
    {-kInf, 0, true, kInvalid, 0, "UNKNOWN", "UNKNOWN"},
    {1e10, 0, true, kInvalid, 0, "UNKNOWN", "UNKNOWN"},
    // Would wrap onto Corrin (1) if the conversion wrapped.
    {4294967297.0, 11, true, kInvalid, 11, "UNKNOWN", "UNKNOWN"},
    {-3.9, 0, true, -3, 0, "UNKNOWN", "UNKNOWN"},
    {13, 0, true, 13, 0, "UNKNOWN", "UNKNOWN"},
    {3.9, 99.7, true, 3, 99, "VellocCiv", "VellocCivLog.dat"},
    {3, 40, true, 3, 40, "Velloc", "VellocLog.dat"},
    {3, 41, true, 3, 41, "Velloc", "Unknown"},
    {1, 12, true, 1, 12, "Corrin", "Unknown"},
    {1, 11, true, 1, 11, "Corrin", "CorrinALog.dat"},
    {1, 93, true, 1, 93, "Corrin", k64 ? "CorrinGLog.dat" : "Unknown"},
    {1, 95, true, 1, 95, "Corrin", k64 ? "CorrinHLog.dat" : "Unknown"},
    {1, kNaN, true, 1, kInvalid, "Corrin", "Unknown"},
    // Would wrap onto mark 11 if the conversion wrapped.
    {1, 4294967307.0, true, 1, kInvalid, "Corrin", "Unknown"},
    {2, 31, true, 2, 31, "Tamber", "TamberDLog.dat"},
    {4, 1, true, 4, 1, "Harrox", "UNKNOWN"},
    {5, 77, true, 5, 77, "Drevan", "DrevanLog.dat"},
    {6, 180, true, 6, 180, "Lumeth", "LumethLog.dat"},
    {7, 180, true, 7, 180, "Pellam", "PellamALog.dat"},
    {8, 190, true, 8, 190, "Sarvik", "SarvikALog.dat"},
    {9, 20, true, 9, 20, "Fennic", "FennicLog.dat"},
    {10, 70, true, 10, 70, "Oskil", "Oskillog.dat"},
    {11, 10, true, 11, 10, k64 ? "Ghellan" : "UNKNOWN", k64 ? "Ghellan.dat" : "UNKNOWN"},
    {11, 11, true, 11, 11, k64 ? "Ghellan" : "UNKNOWN", k64 ? "Unknown" : "UNKNOWN"},
    {12, 110, true, 12, 110, k64 ? "MorvathA" : "UNKNOWN", k64 ? "MorvathAlog.dat" : "UNKNOWN"},
    {12, 220, true, 12, 220, k64 ? "MorvathB" : "UNKNOWN", k64 ? "MorvathBlog.dat" : "UNKNOWN"},
    {12, 150, true, 12, 150, "UNKNOWN", k64 ? "Unknown" : "UNKNOWN"},
};

TEST_F(AircraftIdentityTest, TypeCodesAndMarksGiveTheirNames) {
  for (const IdentityCase& c : kIdentityCases) {
    simhost::PanelHost panel;  // a fresh set of variables per case
    panel.installInto(ImportTable);
    // Only set values are written, so the first row covers a panel that never set either variable.
    if (c.aircraftId) panel.set("AircraftID", *c.aircraftId);
    if (c.mark) panel.set("Mark", *c.mark);
    // -99 in the label stands for an unset value.
    const std::string label = "AircraftID " + std::to_string(c.aircraftId.value_or(-99)) +
                              " Mark " + std::to_string(c.mark.value_or(-99));

    AircraftIdentity identity;
    EXPECT_EQ(identity.refresh(), c.refresh) << label;
    EXPECT_EQ(identity.typeCode(), c.typeCode) << label;
    EXPECT_EQ(identity.mark(), c.markCode) << label;
    EXPECT_EQ(identity.familyName(), c.family) << label;
    EXPECT_EQ(identity.logFileName(), c.logFile) << label;
  }
  // Puts the fixture's host back in the import table, because each case's own panel replaced it
  // and is now destroyed.
  host.installInto(ImportTable);
}

TEST_F(AircraftIdentityTest, NamesFollowTheLastRefreshOnly) {
  AircraftIdentity identity;
  // Constructing the identity registers nothing; its first refresh registers "Mark" before
  // "AircraftID", as ids 1 and 2 show.
  EXPECT_EQ(host.namedCount(), 0u);  // nothing registered before the first refresh
  EXPECT_FALSE(identity.refresh());
  EXPECT_EQ(host.nameOf(1), "Mark");  // registered first
  EXPECT_EQ(host.nameOf(2), "AircraftID");

  host.set("AircraftID", 3);
  host.set("Mark", 99);
  // Names come from the last refresh, so setting the variables alone changes nothing.
  EXPECT_EQ(identity.familyName(), "UNKNOWN");  // not read again yet
  EXPECT_TRUE(identity.refresh());
  EXPECT_EQ(identity.familyName(), "VellocCiv");

  host.set("AircraftID", 0);
  // Setting the ID back to 0 makes refresh return false, with type 0.
  EXPECT_FALSE(identity.refresh());
  EXPECT_EQ(identity.typeCode(), 0);
}

// Truncation goes toward zero, so -0.9 gives 0 and -7.9 gives -7. The range ends still convert
// when only their fraction lies beyond them, while 2147483648.0 and beyond give kInvalid.
TEST(Truncate, TowardZeroWithOneValueForTheUndefined) {
  const struct {
    double value;
    std::int32_t expected;
  } cases[] = {
      {0.0, 0},
      {-0.9, 0},
      {2.7, 2},
      {-7.9, -7},
      {2147483647.9, 2147483647},
      {-2147483648.9, -2147483648},
      {2147483648.0, kInvalid},
      {-2147483649.0, kInvalid},
      {1e300, kInvalid},
      {kInf, kInvalid},
      {-kInf, kInvalid},
      {kNaN, kInvalid},
  };
  for (const auto& c : cases) EXPECT_EQ(truncateToInt32(c.value), c.expected) << c.value;
}

#if !QEV_HOST_32BIT
TEST_F(AircraftIdentityTest, ModuleFolderIsTheLoadedModuleFilesFolder) {
  // Loading the stub module lets the folder come from the loaded module's file rather than from
  // the host executable set next.
  void* module = dlopen(QEV_MODULE_NAME_STUB, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  // The host's folder, /opt/sim/, must lose to the module's folder here.
  qev::os::control::setHostExecutable("/opt/sim/Prepar3D.exe", std::nullopt);

  AircraftIdentity identity;
  const std::string expected = std::filesystem::path(QEV_MODULE_NAME_STUB).parent_path().string();
  // The folder string is expected to end in a separator.
  EXPECT_EQ(identity.moduleFolder().string(), expected + "/");
  dlclose(module);
}

TEST_F(AircraftIdentityTest, WithoutTheModuleFileTheHostsFolderStands) {
  const struct {
    const char* executable;
    const char* folder;
  } cases[] = {
      {"/opt/sim/Prepar3D.exe", "/opt/sim/"},
      {"/Prepar3D.exe", "/"},
      {"Prepar3D.exe", ""},  // no separator: no folder
  };
  for (const auto& c : cases) {
    qev::os::control::setHostExecutable(c.executable, std::nullopt);
    AircraftIdentity identity;
    // Without the module loaded, the folder is the executable path up to and including its last
    // '/'.
    EXPECT_EQ(identity.moduleFolder().string(), c.folder) << c.executable;
  }
}
#endif

}  // namespace
