// The notice "You can smell fuel in the air!", which the panel or script asks
// for by setting "OstraneShowText" to a value from 1 up to (not including) 2.
// It is shown as a one-item menu and the variable goes back to 0.
#pragma once

#include "bridge/named_variable.h"
#include "platform/simconnect/SimConnect.h"

class FuelSmellNotice {
 public:
  void registerVariables();
  void showWhenAsked(HANDLE connection);

 private:
  NamedVariable showText_;
};
