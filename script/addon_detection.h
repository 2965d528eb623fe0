// Companion add-ons and the host, measured at every install of the "lua"
// gauge for the panel: "RxpInstalled" (the GPS unit plug-in's file lies in
// the host's Gauges folder) and "DetectedP3D" (the host executable is not
// Flight Simulator X).
#pragma once

void detectRxpInstalled();
void detectP3DHost();
