/*
 * Gives the three steps empty bodies and keeps one mirror per module, built on first use.
 */
#include "host/simvar_mirror.h"

void SimVarMirror::install() {}
void SimVarMirror::update() {}
void SimVarMirror::kill() {}

SimVarMirror& simVarMirror() {
  static SimVarMirror mirror;
  return mirror;
}
