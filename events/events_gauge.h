// The "events" gauge: the host's control events, re-implemented per aircraft.
#pragma once

void updateEventsGauge();
void killEventsGauge();
