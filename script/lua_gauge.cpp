#include "script/lua_gauge.h"

void installLuaGauge() {}
void updateLuaGauge() {}
void killLuaGauge() {}
