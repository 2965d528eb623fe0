// The "lua" gauge: runs the aircraft's systems script every frame.
#pragma once

void installLuaGauge();
void updateLuaGauge();
void killLuaGauge();
