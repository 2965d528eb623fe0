#include "bridge/random_gauge.h"

#include <cstdio>
#include <cstdlib>

#include "bridge/panels.h"
#include "platform/os/os.h"

// The module's clock, not the machine's: a run the host repeats draws the
// same numbers, here and in the script's math.random.
void RandomGauge::initialize() {
  std::srand(static_cast<unsigned>(qev::os::clockSeconds()));
  for (int i = 1; i <= kCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%d", "Random_", i);
    ids_[i - 1] = hostPanels().register_named_variable(name);
  }
}

void RandomGauge::update() {
  for (std::uint32_t id : ids_) {
    const int value = std::rand() % 1000 + 1;
    hostPanels().set_named_variable_value(id, static_cast<double>(value));
  }
}
