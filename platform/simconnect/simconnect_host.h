// The host's side of the SimConnect stand-in, for the stand-in host and for
// tests only: what the module never calls. It injects what the host sends,
// pumps the clients' queues between frames, and shows every call a client
// made and every client's set-up.
//
// Records are queued per client (an open record first, as the host sends
// one on connecting) and reach its dispatch procedure only in pump(). While
// the host does not serve a connection (setLinkUp(false)), what it sends that
// client is lost, and the client's calls fail except SimConnect_Close; a new
// SimConnect_Open makes a new connection, which is served. A closed client
// receives nothing; calls on its handle, a null or an unknown one fail with
// E_FAIL. The host keeps a closed client, with all it mapped, only while the
// call history is kept or a call observer hears every call (a trace): a
// host that reloads its aircraft for hours keeps nothing of the clients it
// closed. Everything here may be called from any thread; observers and
// dispatch procedures run without the stand-in's lock held.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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

// Drops every client, call record, setting, stored answer, observer and the
// simulated time. Handles given before stay unknown.
void reset();

// Makes every later SimConnect_Open with this client name fail (or succeed
// again): E_FAIL, and the handle out set to null.
void failOpen(const std::string& clientName, bool fail = true);

// The call history (calls() and hostActions()) is kept only from this call
// on, until the next reset(): a host that runs for hours keeps nothing, and
// a call that nobody keeps or observes costs no record at all. Reading a
// history that is not kept throws std::logic_error, so a reader that forgot
// to ask is not shown an empty history.
void keepHistory(bool keep = true);

std::vector<CallRecord> calls();
void clearCalls();

// Every client opened since the last reset, in order of opening: the open
// ones, and the closed ones the host keeps (see above).
std::vector<Client> clients();
// The most recently opened client with this name, if any, among those.
std::optional<Client> client(const std::string& name);

// A control event from the host (a key press, a joystick move): delivered to
// every client that mapped it (name without regard to case) and put it in a
// notification group, in order of group priority (lower number first). A
// client that added it as maskable to a group of priority
// SIMCONNECT_GROUP_PRIORITY_HIGHEST_MASKABLE or higher masks it: groups of
// lower priority and the host itself do not get it. Otherwise the host acts
// on it, recorded as a HostAction from "host".
struct ControlEventOutcome {
  int deliveredTo = 0;
  bool hostActs = true;
};
ControlEventOutcome sendControlEvent(const std::string& hostEventName, DWORD data);

// A key or joystick input, delivered through the input groups that are on
// (definitions compare without regard to case or to blanks around '+'): the
// down event and value, or on release the up event and value where there is
// one. Groups go in order of priority and mask as notification groups do.
// Returns how many clients it reached.
int sendInput(const std::string& definition, bool down);

// A joystick axis moved to `value`, in the input's raw range (-32768 to
// 32767): every mapping of the input sends its down event with the position
// as the event's data (its two's complement for a negative one), routed as
// sendInput routes it. Returns how many clients it reached.
int moveAxis(const std::string& definition, std::int32_t value);

// A system event by name, to its subscribers: a frame record for "Frame", a
// file-name record for "AircraftLoaded", "FlightLoaded", "FlightSaved",
// "FlightPlanActivated" or when a file name is given (cut to 259 characters),
// else a plain event record with group id SIMCONNECT_UNUSED.
void sendSystemEvent(const std::string& name, const std::string& fileName = {});

// The answer to system-state requests for this name: pending requests are
// answered now, later ones at once.
void setSystemState(const std::string& name, const std::string& text);

// Publishes the contents of a client data area to the clients that mapped its
// name and requested it: each gets the fields of its request's definition,
// zero past the end of the data. ONCE requests are then dropped. The contents
// are kept: a later request on the area is answered at once.
void sendClientData(const std::string& areaName, const std::vector<std::uint8_t>& data);

// Answers the pending weather requests with this observation (one answer per
// request id; the requests are then no longer pending).
void sendWeatherObservation(const std::string& metar);

// Simulated time passes: sends "Frame" for this frame, then "6Hz", "1sec" and
// "4sec" once for each end of their period (1/6 s, 1 s, 4 s) the step crossed,
// at most 100 of each per step. A negative or NaN step counts as no time.
void advanceFrame(double seconds);

// Stops or resumes serving the open clients of that name, or all (empty name).
// Stopping drops what was queued for them.
void setLinkUp(bool up, const std::string& clientName = {});

// Delivers the records queued before the call to every open client with a
// dispatch procedure and a link that is up, in the order they were queued.
// Each record leaves its queue before the procedure runs, so the procedure
// may call SimConnect, close its own handle or open new clients; records
// queued meanwhile wait for the next pump. Called by the host between frames.
void pump();

// Host actions: control events the host carried out itself (not masked, or
// transmitted by a client), in order.
struct HostAction {
  std::string eventName;
  DWORD data = 0;
  std::string source;  // "host" for an injected event, else the transmitting client's name
};
std::vector<HostAction> hostActions();

// Observers for the stand-in host's trace, called synchronously after each
// call (then its host action, if any). The call observer hears the calls of
// the functions `wants` accepts ("SimConnect_Text"), or every call when it
// is null; the records of the others are never made.
using CallFilter = std::function<bool(std::string_view function)>;
void setCallObserver(std::function<void(const CallRecord&)> observer, CallFilter wants = {});
void setHostActionObserver(std::function<void(const HostAction&)> observer);

}  // namespace simconnect_host
