// The "random" gauge: sixteen named variables "Random_1" to "Random_16" that
// the panel's gauges read, each a whole number from 1 to 1000, drawn afresh
// on every frame from the C runtime's generator (which the script's math
// library shares).
#pragma once

#include <array>
#include <cstdint>

#include "bridge/gauge.h"

class RandomGauge : public Gauge {
 public:
  static constexpr int kCount = 16;

  // Seeds the generator with the module's clock and registers the names.
  void initialize() override;
  // Writes sixteen successive draws, in order 1 to 16.
  void update() override;

  const std::array<std::uint32_t, kCount>& ids() const { return ids_; }

 private:
  std::array<std::uint32_t, kCount> ids_{};
};
