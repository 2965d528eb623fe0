// What each family class keeps at module level: zero or false when the module
// is loaded, and kept when a watchdog restart replaces the handler object.
// Each family's state is its own, so an aircraft never starts from the inputs
// of another family flown earlier in the same module lifetime.
#pragma once

#include "bridge/named_variable.h"
#include "events/plane/yoke_cockpit_variables.h"

namespace events {

// The pilot's flight-control inputs in percent of full deflection, nominally
// -100 to 100.
struct ControlInputs {
  double rudder = 0;
  double elevator = 0;
  double aileron = 0;
};

// Flight controls re-implemented by the family: the inputs and whether the
// "Towing" text was shown for the current tow.
struct FlightControls {
  ControlInputs inputs;
  bool towingTextShown = false;
};

// --- Morvath ---
struct MorvathState {
  FlightControls controls;
  MorvathCockpitVariables cockpit;
};

// --- Fennic ---
// The same cockpit as the Morvath's, with records and inputs of its own.
struct FennicState {
  FlightControls controls;
  MorvathCockpitVariables cockpit;
};

// --- Lumeth ---
struct LumethState {
  FlightControls controls;
  LumethCockpitVariables cockpit;
};

// --- Ghellan ---
struct GhellanState {
  FlightControls controls;
};

// --- Oskil ---
struct OskilState {
  FlightControls controls;
};

// --- Pellam ---
struct PellamState {
  FlightControls controls;
  // "AUTOPILOT MASTER", looked up the first time it is read.
  AircraftVariable autopilotMaster;
  bool autopilotMasterFound = false;
};

// --- Sarvik ---
struct SarvikState {
  FlightControls controls;
  // The trim keys held down; the family's update moves the trim while they are.
  bool trimUpHeld = false;
  bool trimDownHeld = false;
  // "ELEVATOR TRIM INDICATOR", looked up when the events are mapped.
  AircraftVariable elevatorTrimIndicator;
};

// --- Velloc ---
struct VellocState {
  double lastLever = 0;  // the last lever given to the throttle gate
};

// --- Corrin ---
struct CorrinState {
  double lastLever = 0;  // the last lever given to the throttle gate
};

// --- Tamber ---
struct TamberState {};

// --- Drevan ---
struct DrevanState {
  ControlInputs inputs;
};

}  // namespace events
