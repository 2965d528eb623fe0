/*
 * Checks SimVarMirror against a simulated panel host and a recording SimConnect host. Install
 * registers 76 named panel variables and opens the "AVarSetter" client with 27 data definitions,
 * and each update writes panel values to the user aircraft through SimConnect_SetDataOnSimObject.
 * Eight definitions go out on every frame; on-change states go out only when their value differs
 * from what the current connection was last sent; gated positions go out only while a control
 * variable asks; velocity overrides go out while enabled. takeSends reads and clears the recorded
 * sends so each frame is judged alone, and SetUp and TearDown reset the recording and kill the
 * mirror around each case.
 */
#include "bridge/simvar_mirror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/panels.h"
#include "module/gauge_dispatch.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/panel_host.h"

namespace {

// NaN is fed to test the thresholds and the integer conversion; kIntMin is what the on-change
// cases expect a NaN or out-of-range value to be sent as.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// The gauge's named variables, in registration order (the same in both builds).
constexpr std::string_view kListedVariables = R"(
Turbocharger1 Turbocharger2 Turbocharger3 Turbocharger4 EngineFire_1 TankLeftTip TankLeft
TankLeftAux TankCenter1 TankCenter2 TankCenter3 TankRightAux TankRight TankRightTip
TankExternal1 TankExternal2 PayloadStation1 PayloadStation2 PayloadStation3 PayloadStation4
PayloadStation5 PayloadStation6 PayloadStation7 PayloadStation8 PayloadStation9 PayloadStation10
PayloadStation11 PayloadStation12 PayloadStation13 PayloadStation14 PayloadStation15
PayloadStation16 PayloadStation17 PayloadStation18 PayloadStation19 PayloadStation20
PayloadStation21 PayloadStation22 PayloadStation23 PayloadStation24 PayloadStation25
PayloadStation26 PayloadStation27 PayloadStation28 PayloadStation29 PayloadStation30
DragLeadFlapL DragLeadFlapR LandingFlapL LandingFlapR LandingGearL LandingGearR LandingGearC
LandingGearLControl LandingGearRControl LandingGearCControl Eng1_TurbineCorrN1
Eng2_TurbineCorrN1 Eng3_TurbineCorrN1 Eng4_TurbineCorrN1 FSXBatterySwitch FSXBattery
PlaneControlAltitude PlaneAltitude Com1FailFlag Com2FailFlag Nav1FailFlag Nav2FailFlag
AdfFailFlag XpdrFailFlag Eng1_CowlFlaps Eng2_CowlFlaps Eng3_CowlFlaps Eng4_CowlFlaps GyroControl
GyroHeadingSet
)";

// Splits text on whitespace; turns kListedVariables into the 76 names in registration order.
std::vector<std::string> words(std::string_view text) {
  std::istringstream in{std::string(text)};
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// "NAME:1" to "NAME:count", or "NAME1" to "NAMEcount" without the colon.
std::vector<std::string> numbered(const std::string& name, int count, const char* colon = ":") {
  // A count of 0 or less gives an empty list; numbered("X", 4, "") gives X1 to X4 as the panel
  // names are written, while the default colon gives the simulation variable form X:1 to X:4.
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(name + colon + std::to_string(i));
  return names;
}

// One recorded send: the definition id taken from the call's first argument, and the raw data
// block.
struct Send {
  DWORD definition;
  std::vector<std::uint8_t> bytes;
};

// Copies a data block into values of T, dropping any trailing part shorter than sizeof(T); a
// 16-byte block reads as two doubles or four int32 values.
template <typename T>
std::vector<T> valuesOf(const std::vector<std::uint8_t>& bytes) {
  std::vector<T> values(bytes.size() / sizeof(T));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
  return values;
}

// The data "AVarSetter" sent since the last call, in order.
std::vector<Send> takeSends() {
  // Only SetDataOnSimObject calls are kept, but every recorded call is cleared at the end; each
  // kept call must come from the mirror's client and must have succeeded.
  std::vector<Send> sends;
  for (const auto& call : simconnect_host::calls()) {
    if (call.function != "SimConnect_SetDataOnSimObject") continue;
    EXPECT_EQ(call.client, "AVarSetter");
    EXPECT_EQ(call.result, S_OK);
    // The user aircraft, no flags, a count of 0, the block's own size.
    EXPECT_EQ(call.args[1], "0");
    EXPECT_EQ(call.args[2], "0");
    EXPECT_EQ(call.args[3], "0");
    // The declared size must equal the recorded bytes, so a block built for the wrong definition
    // fails here rather than only in a value comparison.
    EXPECT_EQ(call.args[4], std::to_string(call.bytes.size()));
    sends.push_back({static_cast<DWORD>(std::stoul(call.args[0])), call.bytes});
  }
  simconnect_host::clearCalls();
  return sends;
}

// Returns the single send of one definition in a frame, or nothing; a second send of the same id
// fails, since these tests expect each definition at most once per frame.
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
    // keepHistory makes the recording host hold every call until clearCalls, which takeSends and
    // the call-count checks rely on.
    simconnect_host::keepHistory();
  }
  void TearDown() override {
    // Closes any connection the case left open before the recording is reset.
    mirror.kill();
    simconnect_host::reset();
  }
  void install() {
    // Clears install's definition calls, so the first frame() sees only that update's sends.
    mirror.install();
    simconnect_host::clearCalls();
  }
  std::vector<Send> frame() {
    mirror.update();
    return takeSends();
  }

  simhost::PanelHost host;
  SimVarOverrides overrides;
  // The mirror is built on overrides; the override test changes overrides after install and
  // expects the next frame to use the new values.
  SimVarMirror mirror{overrides};
};

TEST_F(SimVarMirrorTest, InstallSetsUpTheDefinitionsInOrderAndTheVariables) {
  mirror.install();
  std::vector<DWORD> order;
  for (const auto& call : simconnect_host::calls())
    if (call.function == "SimConnect_AddToDataDefinition")
      order.push_back(std::stoul(call.args[0]));
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  // 90 datums in all: 4+4+1+11+30+2, then six single velocities, then
  // 2+1+4+1+2+1+1+1+2+1+1+4+6+4+1. Sorted ids mean every datum of a definition is added before any
  // of a higher id.
  EXPECT_EQ(order.size(), 90u);

  const auto client = simconnect_host::client("AVarSetter");
  ASSERT_TRUE(client && client->open);
  // The client only sends: it has no dispatch callback and no system event subscriptions.
  EXPECT_FALSE(client->hasDispatch);
  EXPECT_TRUE(client->systemEvents.empty());
  ASSERT_EQ(client->dataDefinitions.size(), 27u);

  const auto i32 = SIMCONNECT_DATATYPE_INT32;
  const auto f64 = SIMCONNECT_DATATYPE_FLOAT64;
  // Each definition by id: its type, units and simulation variables in order.
  // Only the body rotation velocities' units differ between the builds.
  const std::string rotation = QEV_HOST_32BIT ? "Meters/second" : "radians per second";
  const struct {
    SIMCONNECT_DATATYPE type;
    std::string units;
    std::vector<std::string> variables;
  } expected[27] = {
      {f64, "Percent", numbered("RECIP ENG WASTEGATE POSITION", 4)},
      {i32, "Bool", numbered("RECIP ENG TURBOCHARGER FAILED", 4)},
      {i32, "Bool", {"ENG ON FIRE:1"}},
      {f64,
       "Gallons",
       {"FUEL TANK LEFT TIP QUANTITY", "FUEL TANK LEFT MAIN QUANTITY",
        "FUEL TANK LEFT AUX QUANTITY", "FUEL TANK CENTER QUANTITY", "FUEL TANK CENTER2 QUANTITY",
        "FUEL TANK CENTER3 QUANTITY", "FUEL TANK RIGHT AUX QUANTITY",
        "FUEL TANK RIGHT MAIN QUANTITY", "FUEL TANK RIGHT TIP QUANTITY",
        "FUEL TANK EXTERNAL1 QUANTITY", "FUEL TANK EXTERNAL2 QUANTITY"}},
      {f64, "Pounds", numbered("PAYLOAD STATION WEIGHT", 30)},
      {f64, "Percent", {"LEADING EDGE FLAPS LEFT PERCENT", "LEADING EDGE FLAPS RIGHT PERCENT"}},
      {f64, rotation, {"ROTATION VELOCITY BODY X"}},
      {f64, rotation, {"ROTATION VELOCITY BODY Y"}},
      {f64, rotation, {"ROTATION VELOCITY BODY Z"}},
      {f64, "Meters/second", {"VELOCITY BODY X"}},
      {f64, "Meters/second", {"VELOCITY BODY Y"}},
      {f64, "Meters/second", {"VELOCITY BODY Z"}},
      {f64, "Radians", {"PLANE PITCH DEGREES", "PLANE BANK DEGREES"}},
      {f64, "Feet", {"PLANE ALTITUDE"}},
      {f64, "Celsius", numbered("RECIP CARBURETOR TEMPERATURE", 4)},
      {f64, "Mask", {"ENGINE CONTROL SELECT"}},
      {f64, "Percent", {"TRAILING EDGE FLAPS LEFT PERCENT", "TRAILING EDGE FLAPS RIGHT PERCENT"}},
      {f64, "Percent", {"GEAR LEFT POSITION"}},
      {f64, "Percent", {"GEAR RIGHT POSITION"}},
      {f64, "Percent", {"GEAR CENTER POSITION"}},
      {f64, "Percent", {"BRAKE LEFT POSITION", "BRAKE RIGHT POSITION"}},
      {i32, "Bool", {"ELECTRICAL MASTER BATTERY"}},
      {f64, "Volts", {"ELECTRICAL BATTERY VOLTAGE"}},
      {f64, "Percent", numbered("TURB ENG CORRECTED N1", 4)},
      {i32,
       "Enum",
       {"PARTIAL PANEL COMM:1", "PARTIAL PANEL COMM:2", "PARTIAL PANEL NAV:1",
        "PARTIAL PANEL NAV:2", "PARTIAL PANEL ADF:1", "PARTIAL PANEL TRANSPONDER:1"}},
      {f64, "Percent", numbered("RECIP ENG COWL FLAP POSITION", 4)},
      {f64, "Degrees", {"PLANE HEADING DEGREES GYRO"}},
  };
  // Every datum must carry its definition's type and units, epsilon 0 and no datum id; comparing
  // the name lists also checks their order.
  for (DWORD id = 0; id < 27; ++id) {
    const auto& datums = client->dataDefinitions.at(id);
    const auto& e = expected[id];
    std::vector<std::string> names;
    for (const auto& datum : datums) {
      names.push_back(datum.name);
      EXPECT_EQ(datum.units, e.units) << datum.name;
      EXPECT_EQ(datum.type, e.type) << datum.name;
      EXPECT_EQ(datum.epsilon, 0.0f) << datum.name;
      EXPECT_EQ(datum.datumId, SIMCONNECT_UNUSED) << datum.name;
    }
    EXPECT_EQ(names, e.variables) << id;
  }

  const auto variables = words(kListedVariables);
  // Panel ids start at 1 and follow registration order, so id n must name the nth listed word.
  ASSERT_EQ(variables.size(), 76u);
  ASSERT_EQ(host.namedCount(), 76u);
  for (std::uint32_t id = 1; id <= 76; ++id) EXPECT_EQ(host.nameOf(id), variables[id - 1]) << id;
}

TEST_F(SimVarMirrorTest, EightDefinitionsGoOutOnEveryFrame) {
  install();
  for (int i = 0; i < 2; ++i) {
    const auto sends = frame();
    std::vector<std::pair<DWORD, std::size_t>> got;
    for (const auto& send : sends) got.emplace_back(send.definition, send.bytes.size());
    // Eight bytes per double: 4 wastegates 32, 11 tanks 88, 30 stations 240, 2 leading edge flaps
    // 16, 4 carburettor temperatures 32, 2 trailing edge flaps 16, battery voltage 8, 4 cowl flaps
    // 32; the second frame shows the same set repeats.
    const std::vector<std::pair<DWORD, std::size_t>> expected = {
        {0, 32}, {3, 88}, {4, 240}, {5, 16}, {14, 32}, {16, 16}, {22, 8}, {25, 32}};
    EXPECT_EQ(got, expected);
    // No listed panel variable feeds definition 14, and its four carburettor temperatures are
    // expected as zeros on every frame.
    EXPECT_EQ(valuesOf<double>(sendOf(sends, 14)->bytes), std::vector<double>(4, 0.0));
  }

  // Each every-frame definition's named variables, in the order of its values.
  const struct {
    DWORD definition;
    std::vector<std::string> variables;
  } everyFrame[] = {
      {0, numbered("Turbocharger", 4, "")},
      {3,
       {"TankLeftTip", "TankLeft", "TankLeftAux", "TankCenter1", "TankCenter2", "TankCenter3",
        "TankRightAux", "TankRight", "TankRightTip", "TankExternal1", "TankExternal2"}},
      {4, numbered("PayloadStation", 30, "")},
      {5, {"DragLeadFlapL", "DragLeadFlapR"}},
      {16, {"LandingFlapL", "LandingFlapR"}},
      {22, {"FSXBattery"}},
      {25, {"Eng1_CowlFlaps", "Eng2_CowlFlaps", "Eng3_CowlFlaps", "Eng4_CowlFlaps"}},
  };
  // A value of its own for every variable, so one read from the wrong
  // variable or sent to the wrong place shows on the next frame.
  std::map<DWORD, std::vector<double>> expectedValues;
  // Values run 0.5, 1.5, 2.5 and on in table order, so definition 0 expects 0.5 to 3.5 and
  // definition 3 starts at 4.5.
  double value = 0.5;
  for (const auto& d : everyFrame) {
    for (const auto& name : d.variables) {
      host.set(name, value);
      expectedValues[d.definition].push_back(value++);
    }
  }
  auto sends = frame();
  for (const auto& [definition, values] : expectedValues)
    EXPECT_EQ(valuesOf<double>(sendOf(sends, definition)->bytes), values) << definition;

  // TankLeft is the second value of definition 3, so only index 1 of that block changes, to 7.
  host.set("TankLeft", 7);
  sends = frame();
  EXPECT_EQ(valuesOf<double>(sendOf(sends, 3)->bytes)[1], 7.0);
}

// One frame of an on-change case: the value put into the panel variable, and the int32 block
// expected for its definition.
struct ChangeFrame {
  double value;
  std::optional<std::vector<std::int32_t>> sent;  // none: not sent on this frame
};

struct OnChangeCase {
  const char* variable;
  DWORD definition;
  std::vector<ChangeFrame> frames;  // the first is the initialisation step
};

// nav2 places a value in the fourth of the six partial-panel slots, the one PARTIAL PANEL NAV:2
// takes, with the other five at 0.
const std::vector<std::int32_t> kOn = {1}, kOff = {0};
std::vector<std::int32_t> nav2(std::int32_t value) { return {0, 0, 0, value, 0, 0}; }

// The switch states read as on above 0.5, and as off at 0.5, below it, or at NaN; they go out only
// when that on/off state changes, and a first frame at 0 sends nothing. The fail flags are sent as
// int32 truncated toward zero (2.7 to 2, -1.5 to -1), with NaN and out-of-range values sent as
// kIntMin. They are compared as doubles, so 2.2 after 2.7 goes out again.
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
    // Each case gets its own panel host, recording and mirror, so the remembered sent states start
    // fresh and frame 0 is the first step after install.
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
  // Puts the fixture's host back into ImportTable, since each case's panel host replaced it and is
  // gone before TearDown's kill.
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
  // A value of its own for each position, so one sent from another position shows.
  const std::map<std::string, double> positions = {{"LandingGearL", 41.5},
                                                   {"LandingGearR", 42.5},
                                                   {"LandingGearC", 43.5},
                                                   {"PlaneAltitude", 4400},
                                                   {"GyroHeadingSet", 270}};
  for (const auto& [name, value] : positions) host.set(name, value);
  const DWORD gated[] = {13, 17, 18, 19, 26};
  // Only the case's own definition may go out, carrying its position's value. Gear controls open
  // at exactly 1.0 but not at 0.999 or 1.001. The altitude control opens at 0.51 and -0.6 but not
  // at 0.5, the gyro control at -1.0 but not at 0.5, and NaN opens none.
  for (const auto& c : cases) {
    host.set(c.control, c.value);
    const auto sends = frame();
    const std::string label = std::string(c.control) + " " + std::to_string(c.value);
    for (DWORD definition : gated) {
      const auto send = sendOf(sends, definition);
      ASSERT_EQ(send.has_value(), c.sent && definition == c.definition) << label;
      if (send) {
        EXPECT_EQ(valuesOf<double>(send->bytes), std::vector<double>{positions.at(c.position)})
            << label;
      }
    }
    // Resets the control so the next case starts with every gate shut.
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
    // With only flag k on, only definition 6 + k may go out: flags 0 to 2 map to body rotation X,
    // Y, Z and flags 3 to 5 to body velocity X, Y, Z; the repeat shows an unchanged override is
    // sent again.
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
  // With every flag off, no frame sends any of definitions 6 to 11.
  for (const auto& send : frame()) EXPECT_TRUE(send.definition < 6 || send.definition > 11);
}

TEST_F(SimVarMirrorTest, AFrameThatSendsEverythingKeepsTheStepOrder) {
  install();
  for (const char* control :
       {"EngineFire_1", "PlaneControlAltitude", "LandingGearLControl", "LandingGearRControl",
        "LandingGearCControl", "FSXBatterySwitch", "Nav1FailFlag", "GyroControl"})
    host.set(control, 1);
  overrides.enabled.fill(true);
  std::vector<DWORD> order;
  for (const auto& send : frame()) order.push_back(send.definition);
  // Sends follow definition ids except that 25 (cowl flaps) precedes 24 (partial panel);
  // definitions 1, 12, 15, 20 and 23 are absent even with every control set and every override on.
  const std::vector<DWORD> steps = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                    13, 14, 16, 17, 18, 19, 21, 22, 25, 24, 26};
  EXPECT_EQ(order, steps);
}

TEST_F(SimVarMirrorTest, AFailedOpenStillRegistersButSendsNothing) {
  simconnect_host::failOpen("AVarSetter");
  host.set("EngineFire_1", 1);
  host.set("Nav1FailFlag", 1);
  host.set("GyroControl", 1);
  mirror.install();
  // A failed open leaves connected() false, yet registration still yields all 76 variables; the
  // updates and kill after it leave SimConnect_Open as the only recorded call.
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

  // Installing again without a kill closes the first client, as the two recorded clients show.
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
  // After kill the second client is closed; a further kill and an update then make no SimConnect
  // call at all.
  mirror.kill();  // nothing open: nothing to do
  mirror.update();
  EXPECT_TRUE(simconnect_host::calls().empty());
}

// The aircraft unloaded and loaded again: the new connection has been sent
// none of the states that go out on a change, so each goes out on its first
// frame, unchanged as it is.
TEST_F(SimVarMirrorTest, AnInstallAfterAKillSendsEveryStateToTheNewConnection) {
  host.set("EngineFire_1", 1);
  host.set("FSXBatterySwitch", 1);
  host.set("AdfFailFlag", 1);
  const std::vector<std::int32_t> adfFailed = {0, 0, 0, 0, 1, 0};
  install();
  auto sends = frame();
  // On the first frame the fire, battery and partial-panel states all differ from the starting
  // state and go out; on the next frame nothing has changed, so none goes out.
  for (DWORD definition : {2u, 21u, 24u}) EXPECT_TRUE(sendOf(sends, definition)) << definition;
  sends = frame();
  for (DWORD definition : {2u, 21u, 24u}) EXPECT_FALSE(sendOf(sends, definition)) << definition;

  serveGauge(mirror, PANEL_SERVICE_PRE_KILL);
  serveGauge(mirror, PANEL_SERVICE_PRE_INSTALL);
  ASSERT_TRUE(simconnect_host::clients().back().open);
  simconnect_host::clearCalls();
  // PRE_INITIALIZE runs a frame step, so the three states reach the new connection before any
  // update, each with the value it already had.
  serveGauge(mirror, PANEL_SERVICE_PRE_INITIALIZE);
  sends = takeSends();
  ASSERT_TRUE(sendOf(sends, 2) && sendOf(sends, 21) && sendOf(sends, 24));
  EXPECT_EQ(valuesOf<std::int32_t>(sendOf(sends, 2)->bytes), kOn);
  EXPECT_EQ(valuesOf<std::int32_t>(sendOf(sends, 21)->bytes), kOn);
  EXPECT_EQ(valuesOf<std::int32_t>(sendOf(sends, 24)->bytes), adfFailed);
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

  // PRE_DRAW runs no step; PRE_UPDATE sends only the eight every-frame definitions, because the
  // battery state already went out at initialisation.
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
