/*
 * Keeps one override set per module, built on the first call.
 */
#include "host/simvar_overrides.h"

SimVarOverrides& simVarOverrides() {
  static SimVarOverrides overrides;
  return overrides;
}
