/*
 * Checks the table of panel variable names the bridge shares with its control handlers, and the
 * CommonVariables object that registers them. The table must hold 233 names, unique without regard
 * to case. Exactly 32 rows, those of eight engine families, carry an engine number, and the six
 * control limits sit right after ElevatorPosition. Registering sends the names to the host in
 * table order, with ids from 1 and the limits at their start values. A second registration keeps
 * the ids and resets only the limits. The expected order is written out as a word list, so a
 * reordered or renamed row fails at its own index.
 */
#include "bridge/common_variables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/panels.h"
#include "simhost/panel_host.h"

namespace {

// The names the panel shares with the control handlers, in registration order
// (the same in both builds); "RPM2Value" follows them.
constexpr std::string_view kListedNames = R"(
MixtureRatioLever1 MixtureRatioLever2 MixtureRatioLever3 MixtureRatioLever4 Propeller1SwitchMode
ControlLock1 ControlLock2 MixtureRatioLever1Position MixtureRatioLever2Position
MixtureRatioLever3Position MixtureRatioLever4Position Eng1_MixtureManualLever MixtureLock
RPMLever1Position RPMLever2Position RPMLever3Position RPMLever4Position RPM1Value RPMLeverLock
DialTurbocharger FullDial AccelerationMode EasyTurbo LandFlapsPos BrakeAxesLock
ThrottleControlsTurbo JoyAxisNotInSync Faint LandingGearPumpLever LandingGearLeverPos
ThrottleLeverLock Throttle1Position Throttle2Position Throttle3Position Throttle4Position
Throttle1Value Throttle2Value Throttle3Value Throttle4Value Eng1_IntercoolerLever
Eng2_IntercoolerLever Eng3_IntercoolerLever Eng4_IntercoolerLever OilCoolerFlap1Switch
OilCoolerFlap2Switch OilCoolerFlap3Switch OilCoolerFlap4Switch Eng1_RadiatorLeverPos CF1SMouse
StarterSwitch CarbHeat1Switch CarbHeat2Switch CarbHeat3Switch CarbHeat4Switch PrimerState
Eng1_FuelCutOffSwitch Eng2_FuelCutOffSwitch Eng3_FuelCutOffSwitch Eng4_FuelCutOffSwitch
AircraftFreeze ShortcutsDisabled BrakeLValue BrakeRValue BrakeLPosition BrakeRPosition
ParkingBrakeOn AileronValue RudderValue RudderValueVelloc ElevatorValue RudderPosition
AileronPosition ElevatorPosition ElevatorMax ElevatorMin AileronMax AileronMin RudderMax
RudderMin LeverLandingLightBeam GeneralEngCombustion1 BoostCutout OxyAltSetValve
Eng1_StarterSwitch Eng1_StarterSwitchLid FuelSelTop FuelSelBott GearHornSilencerSwitch
GunSightSwitchOn ReticleDim Sunglass TopTankOn BottTankOn SlowRunningCutoutSwitch
Eng1_StarterCartridgeReloadSwitch Eng1_StartingMagneto LightRecogVentralSwitch
LightRecogDorsalSwitch KeyMorseArm LandingLightExtendSwitch ToTStartStopReset ToTRecordWaitKnob
WindowDefrosterSwitch Eng1_GeneratorSwitch LandingLightSwitch CabinVent CabinVentLever
CabinTempControl Battery1Switch ThrottleDetentPosition ThrottleDetentDeadzone
HydraulicPumpControl FSelTamberState AircraftID FuelPumpManualLeverOn EmergencyHydraulicPump
HydrPumpManualLeverOn AileronTrim3waySwitch PropellerSwitchCircut Eng1_PropellerControlSwitch
OxyMaskOn Headphones Mark Eng1_OilDilute Eng1_CarbHeatSwitch Eng1_CarbAirSwitch
DropTanksReleaseKey DropTankLeftReleaseKey DropTankRightReleaseKey RadioSignalSelSwitch1
GunsightRangeGrip TrimElevLimitOn TrimUpElevLimitOn ThrottleGateWepWire Eng1_PrimerSwitch
SystemCondSelectFSX SystemCondValueFSX FSelVellocState GunsightSpanKnob GunsightModeSwitch
GunSightGyroSwitch GunsightCamGunsSwitch MicrophoneSwitch Eng1_OilCoolerSwitch
Eng1_OilCoolerSwitchLock Eng1_OilCoolerGuard Eng1_CoolantCoolerSwitch RadarPowerSwitch
RadarTestSwitch Eng1_SuperchargerSwitch RadioChannelOffSwitch RadioChannelSwitch
EmergencyGearLever Eng1_CoolantCoolerGuard ParkingBrakeLeverDrag ParkingBrakeLever
Eng1_SuperchargerSwitchGuard EGTGauge_ref FSelPellamState FSelLumethState
InstrumentLightKnob1State GunsightMaskSwitch BombsRocketsSelectorSwitch BombRightArmSwitch
BombLeftArmSwitch ReleaseSwitch NAVOnSwitch COMOnSwitch ADFOnSwitch XPDROnSwitch
ApPitchWheelKnob ApRollKnob ApLgsKnobPos ApRollSwitch ApHdgSwitch ApAltSwitch ApPitchSwitch
GpsOnSwitch TransferSwitch TunerInnerKnobPull TunerInnerKnob TunerOuterKnob ChanSwitch
NAVTransferSwitch NAVTunerInnerKnobPull NAVTunerInnerKnob NAVTunerOuterKnob NAVChanSwitch
ADFTransferSwitch ADFTunerInnerKnobPull ADFTunerInnerKnob ADFTunerOuterKnob ADFChanSwitch
COMTransferSwitch COMTunerInnerKnobPull COMTunerInnerKnob COMTunerOuterKnob COMChanSwitch
XPDRTransferSwitch XPDRTunerInnerKnobPull XPDRTunerInnerKnob XPDRTunerOuterKnob XPDRChanSwitch
KAslaveSwitch KAalignSwitch NavAdfSelectorSwitch InspectionPanel InspectionPanelClick NextView
PrevView NextSubView PrevSubView ApDisableAileron ApDisableElevator LightPanelEvt
WindowDefrosterControlKnob BeaconLightSwitch StrobeLightSwitch NavLightSwitch PitotHeatSwitch
CabinRedLightSwitch CabinLightSwitch FSelSarvikState FSelFennicState Eng1_CowlFlapsLever Tow
TowFBposition TowLRposition Magnetos1 FSelOskilState SmokeSwitch OnJacks
)";

// Splits on whitespace, so the raw string's leading newline and line breaks add no empty names.
std::vector<std::string> words(std::string_view text) {
  std::istringstream in{std::string(text)};
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Passes each byte as unsigned char so std::toupper is defined for bytes above 127.
std::string upper(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

TEST(CommonVariableTable, HoldsEveryNameOnceWithItsEngine) {
  // The 232 listed names plus RPM2Value.
  ASSERT_EQ(kCommonVariableTable.size(), 233u);
  std::set<std::string> seen;
  for (const auto& row : kCommonVariableTable) {
    EXPECT_FALSE(row.name.empty());
    EXPECT_TRUE(seen.insert(upper(row.name)).second) << row.name;  // the host ignores case
  }

  // Each engine family's members carry 1 to 4 in digit order; nothing else does.
  const char* families[] = {"MixtureRatioLever%d",    "MixtureRatioLever%dPosition",
                            "RPMLever%dPosition",     "Throttle%dPosition",
                            "Eng%d_IntercoolerLever", "OilCoolerFlap%dSwitch",
                            "CarbHeat%dSwitch",       "Eng%d_FuelCutOffSwitch"};
  // Maps each expanded family name, such as "Throttle3Position", to its engine number.
  std::map<std::string, int> engines;
  for (const char* family : families) {
    for (int engine = 1; engine <= 4; ++engine) {
      char name[64];
      // Each format holds one %d, filled with 1 to 4, and every expansion fits in 64 bytes.
      std::snprintf(name, sizeof name, family, engine);
      engines[name] = engine;
    }
  }
  int withEngine = 0;
  for (const auto& row : kCommonVariableTable) {
    auto it = engines.find(std::string(row.name));
    // A row outside the families must carry engine 0, so a stray engine number on any other row
    // fails here.
    EXPECT_EQ(row.engineIndex, it == engines.end() ? 0 : it->second) << row.name;
    withEngine += row.engineIndex != 0;
  }
  // 8 families times 4 engines.
  EXPECT_EQ(withEngine, 32);

  // The six limits sit together right after the control positions.
  const std::size_t first = commonVariableIndex("ElevatorPosition") + 1;
  ASSERT_EQ(kControlLimits.size(), 6u);
  for (std::size_t i = 0; i < kControlLimits.size(); ++i) {
    EXPECT_EQ(kCommonVariableTable[first + i].name, kControlLimits[i].name);
    // The limits alternate: even positions start at 100 and odd ones at -100.
    EXPECT_EQ(kControlLimits[i].startValue, i % 2 == 0 ? 100.0 : -100.0);
  }
  // As static_asserts these prove that commonVariableIndex is usable at compile time and that
  // these indices are fixed.
  static_assert(commonVariableIndex("MixtureRatioLever1") == 0);
  static_assert(commonVariableIndex("OnJacks") == 231);
  // The second propeller channel comes after the list the handlers started with.
  static_assert(commonVariableIndex("RPM2Value") == 232);
}

class CommonVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override { host.installInto(ImportTable); }
  simhost::PanelHost host;
  CommonVariables variables;
};

TEST_F(CommonVariablesTest, RegistersEveryNameInOrder) {
  variables.registerAll();
  std::vector<std::string> names = words(kListedNames);
  // The word list must hold 232 names; appending RPM2Value aligns it with index 232 of the table.
  ASSERT_EQ(names.size(), 232u);
  names.push_back("RPM2Value");
  ASSERT_EQ(host.namedCount(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(host.nameOf(static_cast<std::uint32_t>(i + 1)), names[i]) << i;
  for (std::size_t i = 0; i < CommonVariables::kCount; ++i) {
    // Each variable keeps the id the host returned and its table row's engine number.
    EXPECT_EQ(variables[i].id(), i + 1);
    EXPECT_EQ(variables[i].engineIndex(), kCommonVariableTable[i].engineIndex);
  }
  EXPECT_EQ(host.get("CF1SMouse"), 0.0);  // exists though no handler uses it
  // Registration writes each limit with its start value.
  EXPECT_EQ(host.get("ElevatorMax"), 100.0);
  EXPECT_EQ(host.get("RudderMin"), -100.0);
  EXPECT_EQ(variables.find("Throttle3Position")->engineIndex(), 3);
  // find matches case exactly, even though the host compares names without case.
  EXPECT_EQ(variables.find("throttle3position"), nullptr);

  // The parking brake indicator reads a simulator variable rather than a panel one, set here
  // through the host's simulator-variable store.
  host.setSimVar("BRAKE PARKING INDICATOR", "bool", 0, 1.0);
  EXPECT_EQ(variables.parkingBrakeIndicator().get(), 1.0);
}

TEST_F(CommonVariablesTest, ARestartSetsOnlyTheLimitsBack) {
  variables.registerAll();
  const std::map<std::string, double> limits = {{"ElevatorMax", 100}, {"ElevatorMin", -100},
                                                {"AileronMax", 100},  {"AileronMin", -100},
                                                {"RudderMax", 100},   {"RudderMin", -100}};
  // Moves each limit to a fifth of its start value, such as 20 or -20, so the restart has
  // something to restore.
  for (const auto& [name, start] : limits) host.set(name, start / 5);
  // A value outside the limits, which the restart must leave as it is.
  host.set("Throttle1Position", 55);
  const auto id = variables[commonVariableIndex("ElevatorMax")].id();

  variables.registerAll();
  // Registering a name again yields the id it already had.
  EXPECT_EQ(variables[commonVariableIndex("ElevatorMax")].id(), id);
  for (const auto& [name, start] : limits) EXPECT_EQ(host.get(name), start) << name;
  EXPECT_EQ(host.get("Throttle1Position"), 55.0);
  // The second registration adds no names, so the count stays at 233.
  EXPECT_EQ(host.namedCount(), 233u);
}

}  // namespace
