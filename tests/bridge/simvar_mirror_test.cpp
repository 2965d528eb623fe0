#include "bridge/simvar_mirror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bridge/panels.h"
#include "module/gauge_dispatch.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/panel_host.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

struct Send {
  DWORD definition;
  std::vector<std::uint8_t> bytes;
};

template <typename T>
std::vector<T> valuesOf(const std::vector<std::uint8_t>& bytes) {
  std::vector<T> values(bytes.size() / sizeof(T));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
  return values;
}

// The data "AVarSetter" sent since the last call, in order.
std::vector<Send> takeSends() {
  std::vector<Send> sends;
  for (const auto& call : simconnect_host::calls()) {
    if (call.function != "SimConnect_SetDataOnSimObject") continue;
    EXPECT_EQ(call.client, "AVarSetter");
    EXPECT_EQ(call.result, S_OK);
    // The user aircraft, no flags, a count of 0, the block's own size.
    EXPECT_EQ(call.args[1], "0");
    EXPECT_EQ(call.args[2], "0");
    EXPECT_EQ(call.args[3], "0");
    EXPECT_EQ(call.args[4], std::to_string(call.bytes.size()));
    sends.push_back({static_cast<DWORD>(std::stoul(call.args[0])), call.bytes});
  }
  simconnect_host::clearCalls();
  return sends;
}

std::optional<Send> sendOf(const std::vector<Send>& sends, DWORD definition) {
  std::optional<Send> found;
  for (const auto& send : sends) {
    if (send.definition != definition) continue;
    EXPECT_FALSE(found) << "definition " << definition << " sent twice in one frame";
    found = send;
  }
  return found;
}

class SimVarMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.installInto(ImportTable);
    simconnect_host::reset();
    simconnect_host::keepHistory();
  }
  void TearDown() override {
    mirror.kill();
    simconnect_host::reset();
  }
  void install() {
    mirror.install();
    simconnect_host::clearCalls();
  }
  std::vector<Send> frame() {
    mirror.update();
    return takeSends();
  }

  simhost::PanelHost host;
  SimVarOverrides overrides;
  SimVarMirror mirror{overrides};
};

TEST_F(SimVarMirrorTest, InstallSetsUpTheDefinitionsInOrderAndTheVariables) {
  mirror.install();
  std::vector<DWORD> order;
  for (const auto& call : simconnect_host::calls())
    if (call.function == "SimConnect_AddToDataDefinition")
      order.push_back(std::stoul(call.args[0]));
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(order.size(), 90u);

  const auto client = simconnect_host::client("AVarSetter");
  ASSERT_TRUE(client && client->open);
  EXPECT_FALSE(client->hasDispatch);
  EXPECT_TRUE(client->systemEvents.empty());
  ASSERT_EQ(client->dataDefinitions.size(), 27u);

  const auto i32 = SIMCONNECT_DATATYPE_INT32;
  const auto f64 = SIMCONNECT_DATATYPE_FLOAT64;
  const std::string rotation = QEV_HOST_32BIT ? "Meters/second" : "radians per second";
  const struct {
    std::size_t count;
    SIMCONNECT_DATATYPE type;
    std::string units, first, last;
  } expected[27] = {
      {4, f64, "Percent", "RECIP ENG WASTEGATE POSITION:1", "RECIP ENG WASTEGATE POSITION:4"},
      {4, i32, "Bool", "RECIP ENG TURBOCHARGER FAILED:1", "RECIP ENG TURBOCHARGER FAILED:4"},
      {1, i32, "Bool", "ENG ON FIRE:1", "ENG ON FIRE:1"},
      {11, f64, "Gallons", "FUEL TANK LEFT TIP QUANTITY", "FUEL TANK EXTERNAL2 QUANTITY"},
      {30, f64, "Pounds", "PAYLOAD STATION WEIGHT:1", "PAYLOAD STATION WEIGHT:30"},
      {2, f64, "Percent", "LEADING EDGE FLAPS LEFT PERCENT", "LEADING EDGE FLAPS RIGHT PERCENT"},
      {1, f64, rotation, "ROTATION VELOCITY BODY X", "ROTATION VELOCITY BODY X"},
      {1, f64, rotation, "ROTATION VELOCITY BODY Y", "ROTATION VELOCITY BODY Y"},
      {1, f64, rotation, "ROTATION VELOCITY BODY Z", "ROTATION VELOCITY BODY Z"},
      {1, f64, "Meters/second", "VELOCITY BODY X", "VELOCITY BODY X"},
      {1, f64, "Meters/second", "VELOCITY BODY Y", "VELOCITY BODY Y"},
      {1, f64, "Meters/second", "VELOCITY BODY Z", "VELOCITY BODY Z"},
      {2, f64, "Radians", "PLANE PITCH DEGREES", "PLANE BANK DEGREES"},
      {1, f64, "Feet", "PLANE ALTITUDE", "PLANE ALTITUDE"},
      {4, f64, "Celsius", "RECIP CARBURETOR TEMPERATURE:1", "RECIP CARBURETOR TEMPERATURE:4"},
      {1, f64, "Mask", "ENGINE CONTROL SELECT", "ENGINE CONTROL SELECT"},
      {2, f64, "Percent", "TRAILING EDGE FLAPS LEFT PERCENT", "TRAILING EDGE FLAPS RIGHT PERCENT"},
      {1, f64, "Percent", "GEAR LEFT POSITION", "GEAR LEFT POSITION"},
      {1, f64, "Percent", "GEAR RIGHT POSITION", "GEAR RIGHT POSITION"},
      {1, f64, "Percent", "GEAR CENTER POSITION", "GEAR CENTER POSITION"},
      {2, f64, "Percent", "BRAKE LEFT POSITION", "BRAKE RIGHT POSITION"},
      {1, i32, "Bool", "ELECTRICAL MASTER BATTERY", "ELECTRICAL MASTER BATTERY"},
      {1, f64, "Volts", "ELECTRICAL BATTERY VOLTAGE", "ELECTRICAL BATTERY VOLTAGE"},
      {4, f64, "Percent", "TURB ENG CORRECTED N1:1", "TURB ENG CORRECTED N1:4"},
      {6, i32, "Enum", "PARTIAL PANEL COMM:1", "PARTIAL PANEL TRANSPONDER:1"},
      {4, f64, "Percent", "RECIP ENG COWL FLAP POSITION:1", "RECIP ENG COWL FLAP POSITION:4"},
      {1, f64, "Degrees", "PLANE HEADING DEGREES GYRO", "PLANE HEADING DEGREES GYRO"},
  };
  for (DWORD id = 0; id < 27; ++id) {
    const auto& datums = client->dataDefinitions.at(id);
    const auto& e = expected[id];
    ASSERT_EQ(datums.size(), e.count) << id;
    EXPECT_EQ(datums.front().name, e.first) << id;
    EXPECT_EQ(datums.back().name, e.last) << id;
    for (const auto& datum : datums) {
      EXPECT_EQ(datum.units, e.units) << datum.name;
      EXPECT_EQ(datum.type, e.type) << datum.name;
      EXPECT_EQ(datum.epsilon, 0.0f) << datum.name;
      EXPECT_EQ(datum.datumId, SIMCONNECT_UNUSED) << datum.name;
    }
  }
  EXPECT_EQ(client->dataDefinitions.at(24)[2].name, "PARTIAL PANEL NAV:1");

  ASSERT_EQ(host.namedCount(), 76u);
  for (std::uint32_t id = 1; id <= 76; ++id) EXPECT_EQ(host.nameOf(id), kAvsVariableNames[id - 1]);
}

TEST_F(SimVarMirrorTest, EightDefinitionsGoOutOnEveryFrame) {
  install();
  for (int i = 0; i < 2; ++i) {
    const auto sends = frame();
    std::vector<std::pair<DWORD, std::size_t>> got;
    for (const auto& send : sends) got.emplace_back(send.definition, send.bytes.size());
    const std::vector<std::pair<DWORD, std::size_t>> expected = {
        {0, 32}, {3, 88}, {4, 240}, {5, 16}, {14, 32}, {16, 16}, {22, 8}, {25, 32}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(valuesOf<double>(sendOf(sends, 14)->bytes), std::vector<double>(4, 0.0));
  }

  // A changed value reaches its place in the definition on the next frame.
  host.set("Turbocharger4", 0.3);
  host.set("TankLeft", 12.5);
  host.set("TankExternal2", 3);
  host.set("PayloadStation30", 180);
  host.set("DragLeadFlapR", 5);
  host.set("LandingFlapL", 40);
  host.set("FSXBattery", 24.5);
  host.set("Eng1_CowlFlaps", 75);
  auto sends = frame();
  EXPECT_EQ(valuesOf<double>(sendOf(sends, 0)->bytes)[3], 0.3);
  EXPECT_EQ(valuesOf<double>(sendOf(sends, 3)->bytes)[1], 12.5);
  EXPECT_EQ(valuesOf<double>(sendOf(sends, 3)->bytes)[10], 3.0);
  EXPECT_EQ(valuesOf<double>(sendOf(sends, 4)->bytes)[29], 180.0);
  EXPECT_EQ(valuesOf<double>(sendOf(sends, 5)->bytes), (std::vector<double>{0, 5}));
  EXPECT_EQ(valuesOf<double>(sendOf(sends, 16)->bytes), (std::vector<double>{40, 0}));
  EXPECT_EQ(valuesOf<double>(sendOf(sends, 22)->bytes), std::vector<double>{24.5});
  EXPECT_EQ(valuesOf<double>(sendOf(sends, 25)->bytes), (std::vector<double>{75, 0, 0, 0}));

  host.set("TankLeft", 7);
  sends = frame();
  EXPECT_EQ(valuesOf<double>(sendOf(sends, 3)->bytes)[1], 7.0);
}

struct ChangeFrame {
  double value;
  std::optional<std::vector<std::int32_t>> sent;  // none: not sent on this frame
};

struct OnChangeCase {
  const char* variable;
  DWORD definition;
  std::vector<ChangeFrame> frames;  // the first is the initialisation step
};

const std::vector<std::int32_t> kOn = {1}, kOff = {0};
std::vector<std::int32_t> nav2(std::int32_t value) { return {0, 0, 0, value, 0, 0}; }

const OnChangeCase kOnChangeCases[] = {
    {"EngineFire_1", 2, {{1, kOn}, {1, {}}, {0.6, {}}, {0.5, kOff}, {0, {}}, {kNaN, {}}, {2, kOn}}},
    {"EngineFire_1", 2, {{0, {}}, {0, {}}}},
    {"FSXBatterySwitch",
     21,
     {{1, kOn}, {1, {}}, {0.5, kOff}, {0.5, {}}, {0.51, kOn}, {kNaN, kOff}}},
    {"FSXBatterySwitch", 21, {{0, {}}, {0, {}}}},
    {"Nav2FailFlag",
     24,
     {{2.7, nav2(2)},
      {2.7, {}},
      {2.2, nav2(2)},  // compared as floats, sent as integers
      {-1.5, nav2(-1)},
      {kNaN, nav2(kIntMin)},
      {kNaN, nav2(kIntMin)},  // NaN differs from every remembered value
      {1e12, nav2(kIntMin)},
      {1e12, {}},
      {0, nav2(0)}}},
    {"Com1FailFlag", 24, {{0, {}}, {0, {}}}},
    // Would wrap onto 1 if the conversion wrapped.
    {"XpdrFailFlag", 24, {{4294967297.0, std::vector<std::int32_t>{0, 0, 0, 0, 0, kIntMin}}}},
};

TEST_F(SimVarMirrorTest, OnChangeStatesGoOutWhenTheyChangeFromTheFirstStepOn) {
  for (const auto& c : kOnChangeCases) {
    simhost::PanelHost panel;
    panel.installInto(ImportTable);
    simconnect_host::reset();
    simconnect_host::keepHistory();
    SimVarMirror fresh(overrides);
    fresh.install();
    simconnect_host::clearCalls();
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      panel.set(c.variable, c.frames[f].value);
      fresh.update();
      const auto send = sendOf(takeSends(), c.definition);
      const std::string label = std::string(c.variable) + " frame " + std::to_string(f);
      ASSERT_EQ(send.has_value(), c.frames[f].sent.has_value()) << label;
      if (send) {
        EXPECT_EQ(valuesOf<std::int32_t>(send->bytes), *c.frames[f].sent) << label;
      }
    }
    fresh.kill();
  }
  host.installInto(ImportTable);
}

TEST_F(SimVarMirrorTest, GatedValuesGoOutOnlyWhileTheirControlAsks) {
  const struct {
    const char* control;
    double value;
    DWORD definition;
    const char* position;
    bool sent;
  } cases[] = {
      {"LandingGearLControl", 1.0, 17, "LandingGearL", true},
      {"LandingGearLControl", 0.999, 17, "LandingGearL", false},
      {"LandingGearLControl", 1.001, 17, "LandingGearL", false},
      {"LandingGearRControl", 1.0, 18, "LandingGearR", true},
      {"LandingGearCControl", 1.0, 19, "LandingGearC", true},
      {"LandingGearCControl", kNaN, 19, "LandingGearC", false},
      {"PlaneControlAltitude", 0.5, 13, "PlaneAltitude", false},
      {"PlaneControlAltitude", 0.51, 13, "PlaneAltitude", true},
      {"PlaneControlAltitude", -0.6, 13, "PlaneAltitude", true},
      {"PlaneControlAltitude", kNaN, 13, "PlaneAltitude", false},
      {"GyroControl", 0.5, 26, "GyroHeadingSet", false},
      {"GyroControl", -1.0, 26, "GyroHeadingSet", true},
  };
  install();
  const DWORD gated[] = {13, 17, 18, 19, 26};
  for (const auto& c : cases) {
    host.set(c.control, c.value);
    host.set(c.position, 42.5);
    const auto sends = frame();
    const std::string label = std::string(c.control) + " " + std::to_string(c.value);
    for (DWORD definition : gated) {
      const auto send = sendOf(sends, definition);
      ASSERT_EQ(send.has_value(), c.sent && definition == c.definition) << label;
      if (send) {
        EXPECT_EQ(valuesOf<double>(send->bytes), std::vector<double>{42.5}) << label;
      }
    }
    host.set(c.control, 0);
  }
}

TEST_F(SimVarMirrorTest, EachEnabledOverrideGoesOutOnEveryFrame) {
  install();
  overrides.rotationVelocity = {1.5, 2.5, 3.5};
  overrides.bodyVelocity = {-4, -5, -6};
  const double expected[] = {1.5, 2.5, 3.5, -4, -5, -6};
  for (std::size_t k = 0; k < 6; ++k) {
    overrides.enabled = {};
    overrides.enabled[k] = true;
    for (int repeat = 0; repeat < 2; ++repeat) {
      const auto sends = frame();
      for (DWORD definition = 6; definition <= 11; ++definition) {
        const auto send = sendOf(sends, definition);
        ASSERT_EQ(send.has_value(), definition == 6 + k) << k;
        if (send) {
          EXPECT_EQ(valuesOf<double>(send->bytes), std::vector<double>{expected[k]});
        }
      }
    }
  }
  overrides.enabled = {};
  for (const auto& send : frame()) EXPECT_TRUE(send.definition < 6 || send.definition > 11);
}

TEST_F(SimVarMirrorTest, AFailedOpenStillRegistersButSendsNothing) {
  simconnect_host::failOpen("AVarSetter");
  host.set("EngineFire_1", 1);
  host.set("Nav1FailFlag", 1);
  host.set("GyroControl", 1);
  mirror.install();
  EXPECT_FALSE(mirror.connected());
  EXPECT_EQ(host.namedCount(), 76u);
  mirror.update();
  mirror.update();
  mirror.kill();
  for (const auto& call : simconnect_host::calls()) EXPECT_EQ(call.function, "SimConnect_Open");
}

TEST_F(SimVarMirrorTest, ASecondInstallClosesTheFirstConnectionAndStartsAfresh) {
  host.set("EngineFire_1", 1);
  install();
  EXPECT_TRUE(sendOf(frame(), 2));
  EXPECT_FALSE(sendOf(frame(), 2));

  mirror.install();  // no kill in between
  const auto clients = simconnect_host::clients();
  ASSERT_EQ(clients.size(), 2u);
  EXPECT_FALSE(clients[0].open);
  EXPECT_TRUE(clients[1].open);
  simconnect_host::clearCalls();
  // The new connection has sent nothing yet, so the fire state goes out again
  // (takeSends checks every send reaches a live connection).
  EXPECT_EQ(valuesOf<std::int32_t>(sendOf(frame(), 2)->bytes), kOn);

  mirror.kill();
  EXPECT_FALSE(simconnect_host::clients()[1].open);
  simconnect_host::clearCalls();
  mirror.kill();  // nothing open: nothing to do
  mirror.update();
  EXPECT_TRUE(simconnect_host::calls().empty());
}

TEST_F(SimVarMirrorTest, ServiceCodesRunTheFrameStepAtInitialisation) {
  serveGauge(mirror, PANEL_SERVICE_PRE_KILL);  // nothing open: nothing to do
  EXPECT_TRUE(simconnect_host::calls().empty());

  host.set("FSXBatterySwitch", 1);
  serveGauge(mirror, PANEL_SERVICE_PRE_INSTALL);
  simconnect_host::clearCalls();
  serveGauge(mirror, PANEL_SERVICE_PRE_INITIALIZE);
  auto sends = takeSends();
  EXPECT_EQ(sends.size(), 9u);  // the eight every-frame definitions and the battery
  EXPECT_EQ(valuesOf<std::int32_t>(sendOf(sends, 21)->bytes), kOn);

  serveGauge(mirror, PANEL_SERVICE_PRE_DRAW);
  EXPECT_TRUE(takeSends().empty());
  serveGauge(mirror, PANEL_SERVICE_PRE_UPDATE);
  EXPECT_EQ(takeSends().size(), 8u);

  serveGauge(mirror, PANEL_SERVICE_PRE_KILL);
  EXPECT_FALSE(simconnect_host::client("AVarSetter")->open);
  simconnect_host::clearCalls();
  serveGauge(mirror, PANEL_SERVICE_PRE_UPDATE);
  serveGauge(mirror, PANEL_SERVICE_PRE_KILL);
  EXPECT_TRUE(simconnect_host::calls().empty());  // the closed connection is not used again

  // The next install opens a new connection, and the frame step uses it.
  serveGauge(mirror, PANEL_SERVICE_PRE_INSTALL);
  const auto clients = simconnect_host::clients();
  ASSERT_EQ(clients.size(), 2u);
  EXPECT_TRUE(clients[1].open);
  simconnect_host::clearCalls();
  serveGauge(mirror, PANEL_SERVICE_PRE_UPDATE);
  EXPECT_EQ(takeSends().size(), 9u);  // a new connection sends the battery state again
  serveGauge(mirror, PANEL_SERVICE_PRE_KILL);
  EXPECT_FALSE(simconnect_host::clients()[1].open);
}

}  // namespace
