// Which aircraft of the line the panel is flying: its type code ("AircraftID")
// and mark ("Mark"), as the panel sets them, and the names the other
// subsystems derive from them (the family's folder, the mark's maintenance
// log). The 64-bit build also knows the folder the module file lies in.
#pragma once

#include <cstdint>
#include <string>

#if !QEV_HOST_32BIT
#include <filesystem>
#endif

#include "bridge/aircraft_families.h"
#include "bridge/named_variable.h"
#include "bridge/truncate.h"

class AircraftIdentity {
 public:
  // Finds the module folder; the variables wait for the first refresh.
  AircraftIdentity();

  // Reads both variables, registering "Mark" and "AircraftID" on the first
  // call; true when "AircraftID" is not 0 (NaN counts as not 0, though it
  // names no family).
  bool refresh();

  // Names for the codes of the last refresh.
  std::string familyName() const;
  std::string logFileName() const;

  // Truncated toward zero; NaN or out-of-range values give kTruncateInvalid.
  std::int32_t typeCode() const { return typeCode_; }
  std::int32_t mark() const { return mark_; }

#if !QEV_HOST_32BIT
  // The folder of the loaded module file with its trailing separator, else
  // the host executable's folder; empty when the path names no folder.
  const std::filesystem::path& moduleFolder() const { return moduleFolder_; }
#endif

 private:
  // Returns "AircraftID" as read, before truncation.
  double read();

  bool registered_ = false;
  NamedVariable markVariable_;
  NamedVariable aircraftIdVariable_;
  std::int32_t typeCode_ = 0;
  std::int32_t mark_ = 0;
#if !QEV_HOST_32BIT
  std::filesystem::path moduleFolder_;
#endif
};
