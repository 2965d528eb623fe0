// A livery's own integer settings: the section "model" of the model.ini in
// the texture folder of the livery the host is flying, published as named
// variables for the aircraft's panel gauges.
#pragma once

#include <string>

class LiveryModelIni {
 public:
  // Finds the fltsim.N section of aircraft.cfg whose title is the aircraft's
  // title (exactly, letter case included) and applies its livery's model.ini;
  // a title no section has is told on standard error. The folder comes
  // without a trailing separator.
  static void loadForTitle(const std::string& aircraftFolder, const std::string& aircraftTitle);

  // Sets one named variable per "name=value" line of the section "model" to
  // the value's leading integer.
  static void applyModelSection(const std::string& modelIniPath);
};

// A key's value from an ini file, at most 255 characters; empty when the
// file, section or key is missing.
std::string readProfileString(const std::string& filePath, const std::string& section,
                              const std::string& key);
