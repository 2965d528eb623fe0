// The host's side of the SimConnect stand-in, for the stand-in host and for
// tests only: what the module never calls. It injects what the host sends,
// pumps the clients' queues between frames, and shows every call a client
// made and every client's set-up.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/simconnect/SimConnect.h"

namespace simconnect_host {

// One call a client made, in the order of all calls of the process.
struct CallRecord {
  std::uint64_t sequence = 0;
  std::string function;  // "SimConnect_Text"
  std::string client;    // the client's name; empty for a null or unknown handle
  HRESULT result = S_OK;
  std::vector<std::string> args;    // every argument after the handle, as text
  std::vector<std::uint8_t> bytes;  // the data block of SetDataOnSimObject and Text
};

struct DataDatum {
  std::string name;
  std::string units;
  SIMCONNECT_DATATYPE type = SIMCONNECT_DATATYPE_FLOAT64;
  float epsilon = 0;
  DWORD datumId = SIMCONNECT_UNUSED;
};

struct NotificationMember {
  SIMCONNECT_CLIENT_EVENT_ID eventId = 0;
  bool maskable = false;
};

struct NotificationGroup {
  std::vector<NotificationMember> members;
  DWORD priority = SIMCONNECT_GROUP_PRIORITY_DEFAULT;
};

struct InputMapping {
  std::string definition;
  SIMCONNECT_CLIENT_EVENT_ID downId = 0;
  DWORD downValue = 0;
  SIMCONNECT_CLIENT_EVENT_ID upId = SIMCONNECT_UNUSED;
  DWORD upValue = 0;
  bool maskable = false;
};

struct InputGroup {
  std::vector<InputMapping> mappings;
  DWORD priority = SIMCONNECT_GROUP_PRIORITY_DEFAULT;
  bool on = false;
};

struct ClientDataRequest {
  SIMCONNECT_CLIENT_DATA_ID dataId = 0;
  SIMCONNECT_DATA_REQUEST_ID requestId = 0;
  SIMCONNECT_CLIENT_DATA_DEFINITION_ID definitionId = 0;
  SIMCONNECT_CLIENT_DATA_PERIOD period = SIMCONNECT_CLIENT_DATA_PERIOD_ONCE;
};

struct ClientDataField {
  DWORD offset = 0;
  DWORD size = 0;
};

// A client's state as the host keeps it.
struct Client {
  HANDLE handle = nullptr;
  std::string name;
  bool open = false;
  bool linkUp = true;
  bool hasDispatch = false;
  std::map<SIMCONNECT_CLIENT_EVENT_ID, std::string> mappedEvents;
  std::map<SIMCONNECT_NOTIFICATION_GROUP_ID, NotificationGroup> notificationGroups;
  std::map<SIMCONNECT_INPUT_GROUP_ID, InputGroup> inputGroups;
  std::map<SIMCONNECT_CLIENT_EVENT_ID, std::string> systemEvents;
  std::map<SIMCONNECT_DATA_DEFINITION_ID, std::vector<DataDatum>> dataDefinitions;
  std::map<std::string, SIMCONNECT_CLIENT_DATA_ID> clientDataNames;
  std::map<SIMCONNECT_CLIENT_DATA_DEFINITION_ID, std::vector<ClientDataField>>
      clientDataDefinitions;
  std::vector<ClientDataRequest> clientDataRequests;
  std::map<SIMCONNECT_DATA_REQUEST_ID, std::string> pendingStateRequests;
  std::vector<SIMCONNECT_DATA_REQUEST_ID> pendingWeatherRequests;
  std::size_t queuedMessages = 0;
};

// Drops every client, call record, setting and observer.
void reset();

// Makes every later SimConnect_Open with this client name fail (or succeed again).
void failOpen(const std::string& clientName, bool fail = true);

std::vector<CallRecord> calls();
void clearCalls();

// Every client ever opened, in order of opening (closed ones included).
std::vector<Client> clients();
// The most recently opened client with this name, if any.
std::optional<Client> client(const std::string& name);

// A control event from the host (a key press, a joystick move): delivered to
// every client that mapped it and put it in a notification group; the host
// acts on it itself unless a client masks it.
struct ControlEventOutcome {
  int deliveredTo = 0;
  bool hostActs = true;
};
ControlEventOutcome sendControlEvent(const std::string& hostEventName, DWORD data);

// A key or joystick input, delivered through the input groups that are on.
// Returns how many clients it reached.
int sendInput(const std::string& definition, bool down);

// A system event by name, with the file name where the event carries one.
void sendSystemEvent(const std::string& name, const std::string& fileName = {});

// The answer to system-state requests for this name: pending requests are
// answered now, later ones at once.
void setSystemState(const std::string& name, const std::string& text);

// Publishes the contents of a client data area to clients that requested it.
void sendClientData(const std::string& areaName, const std::vector<std::uint8_t>& data);

// Answers the pending weather requests with this observation.
void sendWeatherObservation(const std::string& metar);

// Simulated time passes: sends "Frame" for this frame and the recurring
// "1sec", "4sec" and "6Hz" events whose periods ended, to their subscribers.
void advanceFrame(double seconds);

// Stops or resumes serving one client (by name) or all (empty name).
void setLinkUp(bool up, const std::string& clientName = {});

// Delivers the queued records of every client with a dispatch procedure and
// a link that is up. Called by the host between frames only.
void pump();

// Host actions: control events the host carried out itself (not masked, or
// transmitted by a client), in order.
struct HostAction {
  std::string eventName;
  DWORD data = 0;
  std::string source;  // "host" for an injected event, else the transmitting client's name
};
std::vector<HostAction> hostActions();

// Observers for the stand-in host's trace.
void setCallObserver(std::function<void(const CallRecord&)> observer);
void setHostActionObserver(std::function<void(const HostAction&)> observer);

}  // namespace simconnect_host
