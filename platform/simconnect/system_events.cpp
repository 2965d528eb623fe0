/*
 * Queues system-event records. sendSystemEvent walks every client's subscriptions, matching names
 * without regard to ASCII case, and recordFor picks the record shape from the event name and the
 * file name.
 */
#include "platform/simconnect/system_events.h"

#include <algorithm>

#include "platform/simconnect/text_match.h"

namespace simconnect_standin {
namespace {

constexpr std::string_view kFileNameEvents[] = {"AircraftLoaded", "FlightLoaded", "FlightSaved",
                                                "FlightPlanActivated"};

RecordBytes recordFor(const HostState& host, std::string_view name, std::string_view fileName,
                      DWORD eventId) {
  if (equalsIgnoringCase(name, "Frame")) {
    return frameEventRecord(SIMCONNECT_UNUSED, eventId, host.clock.frameRate());
  }
  // A given file name forces the file-name shape even for events not in kFileNameEvents. A listed
  // event with an empty name still gets that shape, so "FlightSaved" with no name yields an empty
  // file name.
  if (carriesFileName(name) || !fileName.empty()) {
    return fileNameEventRecord(SIMCONNECT_UNUSED, eventId, fileName);
  }
  return eventRecord(SIMCONNECT_UNUSED, eventId, 0);
}

}  // namespace

bool carriesFileName(std::string_view eventName) {
  return std::any_of(std::begin(kFileNameEvents), std::end(kFileNameEvents),
                     [&](std::string_view known) { return equalsIgnoringCase(known, eventName); });
}

void sendSystemEvent(HostState& host, std::string_view name, std::string_view fileName) {
  for (auto& client : host.clients) {
    // A client subscribed under several event ids gets one record per id; clients are not filtered
    // here by open state.
    for (const auto& [eventId, subscribed] : client->info.systemEvents) {
      if (equalsIgnoringCase(subscribed, name)) {
        host.enqueue(*client, recordFor(host, name, fileName, eventId));
      }
    }
  }
}

}  // namespace simconnect_standin
