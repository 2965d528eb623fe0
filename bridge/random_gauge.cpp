#include "bridge/random_gauge.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "bridge/panels.h"

void RandomGauge::initialize() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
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
