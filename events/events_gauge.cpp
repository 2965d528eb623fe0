#include "events/events_gauge.h"

void updateEventsGauge() {}
void killEventsGauge() {}
