#include "events/events_gauge.h"

void EventsGauge::update() {}
void EventsGauge::kill() {}
