// The script's flight-model overrides, which the "lua" gauge writes after
// each call of the script and the "AVS" gauge sends on the next frame step.
#pragma once

#include <array>

struct SimVarOverrides {
  // Body rotation velocities X, Y, Z (the script's outputs times 3.28).
  std::array<double, 3> rotationVelocity{};
  // Body velocities X, Y, Z.
  std::array<double, 3> bodyVelocity{};
  // One flag per override: rotation X, Y, Z, then body velocity X, Y, Z.
  std::array<bool, 6> enabled{};
  // Carburettor temperatures of engines 1 to 4, Celsius; nothing sets them,
  // so they are sent as 0.
  std::array<double, 4> carburettorTemperature{};
};
