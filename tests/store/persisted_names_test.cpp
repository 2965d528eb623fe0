/*
 * Checks the module's table of persisted variable names against a list written out by hand,
 * position by position. It also checks the per-build lookup of log names and the order of the
 * first global settings. kPersistedVariableNames is compared entry by entry with
 * kLogNamesByPosition, and its names are grouped by position to find the ones that occur more than
 * once. logVariableName is checked for each log position the build has, and the last position,
 * kLogValueCount, is expected to answer "TheLast". kGlobalSettingNames is checked only for its
 * first three entries.
 */
#include "store/persisted_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The maintenance log's names by log position, written out on their own
// rather than taken from the module's table: [0] is the flight companion's
// variable, 1 to 304 the 64-bit build's log. The 32-bit build's log is
// positions 1 to 269, then "TheLast".
// clang-format off
constexpr const char* kLogNamesByPosition[305] = {
    "CarbFilterOnSwitch",
    // 1 to 10
    "EngineHours1", "FuelTankTop", "FuelTankBott", "FuelTankJett", "FuelRes", "FuelWings",
    "FuelFuse", "FuelDropTank", "FSelTamberState", "FuelLeftWingTank",
    // 11 to 20
    "FuelRightWingTank", "DropTank1", "DropTank2", "FSelVellocState", "FuselageTankRemoved",
    "PayloadPylonLeft", "PayloadPylonRight", "RocketsOn", "VisShackle0", "AmmoOff",
    // 21 to 30
    "ReleaseLeft", "ReleaseRight", "Release1", "Release2", "TankEng3Tokyo", "TankEng4Tokyo",
    "TankEng1", "TankEng2", "TankEng3", "TankEng4",
    // 31 to 40
    "TankEng2_Feed", "TankEng3_Feed", "TankBombBayLeft", "TankBombBayRight", "TokyoTanks",
    "BombBayPayload", "OxyLevelPct", "ControlsLockLever", "ThrottleDetentPosition",
    "ThrottleDetentDeadzone",
    // 41 to 50
    "AutoColdDark", "Gps2DVis", "AvionicsConfiguration", "YokeLeftVis", "YokeRightVis",
    "WheelCovers", "WheelCoversNose", "FlapsGapSeal", "Units", "Nav1SecondaryObs",
    // 51 to 60
    "Nav2SecondaryObs", "Nav1InnerKnobPull", "Nav2InnerKnobPull", "Com1InnerKnobPull",
    "Com2InnerKnobPull", "AdfFreqInnerKnobPull", "xpdr_onoff_knob_pos", "kn62Function", "kn62OnOff",
    "Kn62InnerKnobPull",
    // 61 to 70
    "AutopilotUseMilibars", "Seat1Character", "Seat2Character", "Seat3Character", "Seat4Character",
    "Character1Weight", "Character2Weight", "Character3Weight", "Character4Weight", "BaggageWeight",
    // 71 to 80
    "AirspeedTAS", "AutopilotAltAlerter", "Com1OnOff", "Com2OnOff", "Com1PullOnOff",
    "Com2PullOnOff", "Nav1PullIdent", "Nav2PullIdent", "AdfOnOffKnob", "SparkPlugType",
    // 81 to 90
    "OilAdditive", "BatteryType", "TireType", "EzHeaterInstalled", "Sunglasses", "Headphones",
    "GpsOnSwitch", "EzHeaterOn", "WindowDefrosterControl1", "WindowDefrosterControl2",
    // 91 to 100
    "CabinTempControl", "CabinVent", "GpsBatteryHours", "vis_WheelChocks", "vis_Tail_TieDown",
    "vis_WingLeft_TieDown", "vis_WingRight_TieDown", "ParkingBrakeOn", "PedestalLightKnob",
    "GlareshieldLightKnob",
    // 101 to 110
    "PanelLightKnob", "RadioLightKnob", "LightBeaconSwitchSave", "LightLandingSwitchSave",
    "LightTaxiSwitchSave", "LightNavSwitchSave", "LightStrobeSwitchSave", "LightCabinSwitchSave",
    "LightLogoSwitchSave", "LightWingSwitchSave",
    // 111 to 120
    "LightRecogSwitchSave", "LightPanelSwitchSave", "FuelPumpSwitchSave", "PitotHeatSwitchSave",
    "MasterVolume", "Eng1_FuelCutOffSwitch", "StaticAir", "FSelPellamState", "WindowLeft",
    "WindowRight",
    // 121 to 130
    "EGTGauge_ref", "AirspeedTAS", "AttitudeIndicator", "AnnunciatorPanelTestSwitch",
    "ElevatorDynamicScalar", "VisorLeftPercent", "VisorRightPercent", "LandFlapsPos",
    "PitotTubeCover", "FSelLumethState",
    // 131 to 140
    "XpdrModeKnobPos", "XpndrCode", "TransmitterSelectorKnobPos", "AudioSensSwitch",
    "AudioTelSpkSwitch", "AudioCom1SpkSwitch", "AudioCom2SpkSwitch", "AudioNav1SpkSwitch",
    "AudioNav2SpkSwitch", "AudioDmeSpkSwitch",
    // 141 to 150
    "AudioMkrSpkSwitch", "AudioAdf1SpkSwitch", "AudioAutoSpkSwitch", "AudioTelHpSwitch",
    "AudioCom1HpSwitch", "AudioCom2HpSwitch", "AudioNav1HpSwitch", "AudioNav2HpSwitch",
    "AudioDmeHpSwitch", "AudioMkrHpSwitch",
    // 151 to 160
    "AudioAdf1HpSwitch", "AudioAutoHpSwitch", "PitotHeatSwitch", "WingFairings", "CabinVent1Lever",
    "CabinVent2Lever", "CabinVent1Nozzle", "CabinVent2Nozzle", "CabinVent3Lever", "CabinVentLever",
    // 161 to 170
    "WindowDefrosterControlKnob", "Eng1_MixtureManualLever", "ApMaster", "ApTurnKnob",
    "DvorNavSwitch", "DvorToFromSwitch", "Eng1_CarbHeatSwitch", "PrimerScrew", "PrimerState",
    "AltStaticSourceOpenSave",
    // 171 to 180
    "NavInstrLightSwitch", "GpsNavSelector", "BreakerGeneratorOutput", "BreakerGeneratorField",
    "FuseAutopilot", "FuseGaugesEngine", "FuseFuelPump", "FuseLightBeacon", "FuseLightInstruments",
    "FuseLightLanding",
    // 181 to 190
    "FuseLightNav", "FuseNavCom1", "FuseNavCom2", "FusePitotHeat", "FuseStallWarning",
    "FuseStarter", "FSelSarvikState", "vis_WheelChockL", "vis_WheelChockR", "HsiConfiguration",
    // 191 to 200
    "Klr10_Vis", "Eng1_CowlFlapsLever", "RPMLever1Position", "Throttle1Position",
    "AutopilotHeadingBug", "BaggageAWeight", "BaggageBWeight", "BaggageCWeight",
    "ExperimentalLabelVis", "NavInstrLightSwitchPct",
    // 201 to 210
    "TipTank", "FuelRightTipTank", "FuelLeftTipTank", "CabinVentLeftLever", "CabinVentRightLever",
    "FSelFennicLeftState", "FSelFennicRightState", "AudioComSwitch", "AudioBothHpSwitch",
    "AudioSpkrSwitch",
    // 211 to 220
    "StabilizatorTips", "MainGearLobes", "SlipperFairing", "BreakerAutopilot",
    "BreakerGaugesTurnCoord", "BreakerWarningStall", "BreakerNavCom1", "BreakerNavCom2",
    "BreakerPitotHeat", "BreakerLightBeacon",
    // 221 to 230
    "BreakerLightLanding", "BreakerGaugesEngine", "BreakerLightNav", "BreakerGeneratorOutput",
    "BreakerLandingGearMotor", "BreakerLandingGearIndicator", "BreakerStarter", "SoundProofing",
    "CabinVent3Nozzle", "CabinVent4Nozzle",
    // 231 to 240
    "CabinVent4Lever", "CabinVent1LeverLock", "CabinVent2LeverLock", "CabinVent3LeverLock",
    "CabinVent4LeverLock", "FSelOskilState", "OilCleanKitOn", "FuelGaugesConfiguration",
    "SpinnerVis", "AdfAntennaVis",
    // 241 to 250
    "CanopyVis", "AutopilotConfiguration", "AirspeedIndicatorConfiguration", "ClockHourRef",
    "SmokeOilLevel", "SmokeArm", "SmokeSwitch", "ArmRest", "CATGaugeSwitch", "WhiteCowlLight",
    // 251 to 260
    "LightBrightDim", "FuelGageLight", "ComTransmit", "ComReceiveSwitch", "BreakerSpare1",
    "BreakerSpare2", "BreakerSpare3", "BreakerSpare4", "BreakerSpare5", "RemoteCompassNeedle2",
    // 261 to 270
    "ExtGearIndicatorPopUp", "StarterType", "Headgear1", "Headgear2", "Headgear3", "Headgear4",
    "Headgear5", "Headgear6", "Headgear1old", "Character5Weight",
    // 271 to 280
    "Character6Weight", "Character7Weight", "Character8Weight", "Character9Weight",
    "Character10Weight", "Character11Weight", "Character12Weight", "Character13Weight",
    "Character14Weight", "Character15Weight",
    // 281 to 290
    "Character16Weight", "Character17Weight", "Character18Weight", "Character19Weight",
    "Character20Weight", "FSelE1GhellanState", "FSelE2GhellanState", "Seat5Character",
    "Seat6Character", "Seat7Character",
    // 291 to 300
    "Seat8Character", "Seat9Character", "Seat10Character", "Seat11Character", "Seat12Character",
    "Seat13Character", "Seat14Character", "Seat15Character", "Seat16Character", "Seat17Character",
    // 301 to 304
    "Seat18Character", "Seat19Character", "Seat20Character", "TheLast",
};
// clang-format on

TEST(PersistedNames, TableHoldsTheCompanionThenTheLogWithItsTwoRepeats) {
  // Each module entry must equal the hand-written name at the same position. The message names the
  // failing index, so a shift in the table shows as the first entry that differs.
  for (std::size_t i = 0; i < kPersistedVariableNames.size(); ++i) {
    EXPECT_STREQ(kPersistedVariableNames[i], kLogNamesByPosition[i]) << "entry " << i;
  }
  std::map<std::string, std::vector<std::size_t>> positions;
  for (std::size_t i = 0; i < kPersistedVariableNames.size(); ++i) {
    // Both assertions run before the name becomes a map key: building a std::string from a null
    // pointer is undefined, and an empty name would hide a missing entry behind a key that looks
    // valid.
    ASSERT_NE(kPersistedVariableNames[i], nullptr);
    ASSERT_STRNE(kPersistedVariableNames[i], "");
    // Collects every position at which each name occurs. A name seen once ends with one position;
    // a repeated name ends with two or more.
    positions[kPersistedVariableNames[i]].push_back(i);
  }
  std::map<std::string, std::vector<std::size_t>> repeated;
  // Keeps only the names that have more than one position, so the comparison below fails on a new
  // repeat as well as on a lost one.
  for (const auto& [name, at] : positions) {
    if (at.size() > 1) repeated[name] = at;
  }
  // The two expected repeats, traced in the hand list: AirspeedTAS opens the 71 to 80 row and is
  // second in the 121 to 130 row (122). BreakerGeneratorOutput is third in the 171 to 180 row
  // (173) and fourth in the 221 to 230 row (224).
  const std::map<std::string, std::vector<std::size_t>> expected = {
      {"AirspeedTAS", {71, 122}}, {"BreakerGeneratorOutput", {173, 224}}};
  EXPECT_EQ(repeated, expected);
}

TEST(PersistedNames, EachBuildEndsItsLogWithTheLast) {
#if QEV_HOST_32BIT
  // On a 32-bit host the loop below checks positions 1 to 269. Position 270 must then answer
  // "TheLast", although the hand list holds "Character5Weight" there, which is why the last
  // position is checked on its own.
  EXPECT_EQ(kLogValueCount, 270u);
#else
  EXPECT_EQ(kLogValueCount, 304u);
#endif
  // Starts at 1 because position 0 is the companion's variable, not part of the log.
  for (std::size_t position = 1; position < kLogValueCount; ++position) {
    EXPECT_STREQ(logVariableName(position), kLogNamesByPosition[position]) << position;
  }
  EXPECT_STREQ(logVariableName(kLogValueCount), "TheLast");
}

// Only the first three global setting names are checked, by index, so an entry inserted or moved
// among them breaks the expected file order and fails here.
TEST(PersistedNames, GlobalSettingsInFileOrder) {
  EXPECT_STREQ(kGlobalSettingNames[0], "SoundEffects");
  EXPECT_STREQ(kGlobalSettingNames[1], "PayloadStation1");
  EXPECT_STREQ(kGlobalSettingNames[2], "AutoHydraulicPump");
}

}  // namespace
