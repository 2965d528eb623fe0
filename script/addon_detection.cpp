/*
 * Publishes two named variables, each registered as 0 and then set to 1 or 0 from a file check or
 * from the host executable's path.
 */
#include "script/addon_detection.h"

#include <filesystem>
#include <string>

#include "bridge/named_variable.h"
#include "platform/os/os.h"
#include "platform/os/path_text.h"

void detectRxpInstalled() {
  NamedVariable installed;
  installed.registerAs("RxpInstalled", 0);
  // With the error_code overload a failing check reports false instead of throwing, and the
  // variable is then set to 0.
  std::error_code error;
  // Relative to the process's current folder, which is the host's.
  installed.set(std::filesystem::exists(".//Gauges//rxpGNS.dll", error) ? 1 : 0);
}

void detectP3DHost() {
  NamedVariable detected;
  detected.registerAs("DetectedP3D", 0);
  const std::string host = qev::os::pathText(qev::os::hostExecutablePath());
  // The search is case-sensitive, so any path without lower-case "fsx.exe", "FSX.EXE" included,
  // sets the variable to 1.
  detected.set(host.find("fsx.exe") != std::string::npos ? 0 : 1);
}
