// Input groups: keys and joystick inputs bound to client events.
#include <algorithm>

#include "platform/simconnect/call_text.h"
#include "platform/simconnect/input_definition.h"
#include "platform/simconnect/stand_in.h"
#include "platform/simconnect/text_match.h"

using namespace simconnect_standin;

namespace {

// Two mappings count as the same when their definitions normalise alike and all down and up ids
// and values match; maskable is not compared, so a repeat that differs only in bMaskable adds
// nothing and the first flag stays.
bool sameMapping(const simconnect_host::InputMapping& a, const simconnect_host::InputMapping& b) {
  return normalisedInputDefinition(a.definition) == normalisedInputDefinition(b.definition) &&
         a.downId == b.downId && a.downValue == b.downValue && a.upId == b.upId &&
         a.upValue == b.upValue;
}

}  // namespace

extern "C" {

// Binds the input, within the group, to a down event and an up event with their values; the group
// is created by its first mapping.
HRESULT SimConnect_MapInputEventToClientEvent(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID,
                                              const char* szInputDefinition,
                                              SIMCONNECT_CLIENT_EVENT_ID DownEventID,
                                              DWORD DownValue, SIMCONNECT_CLIENT_EVENT_ID UpEventID,
                                              DWORD UpValue, BOOL bMaskable) {
  return standIn().clientCall(
      {"SimConnect_MapInputEventToClientEvent", hSimConnect},
      [&] {
        return CallDetails{{numberText(GroupID), stringText(szInputDefinition),
                            numberText(DownEventID), numberText(DownValue), numberText(UpEventID),
                            numberText(UpValue), std::to_string(bMaskable)}};
      },
      [&](ClientState& client, HostState&) {
        // The host binds nothing to a definition that no keyboard or joystick
        // sends ("shft+e", "joystick:0:slidr").
        if (!szInputDefinition || simconnect_input::checkInputDefinition(szInputDefinition).kind ==
                                      simconnect_input::InputKind::kNone) {
          return E_INVALIDARG;
        }
        // The definition is kept as written; an UpEventID of SIMCONNECT_UNUSED means releasing the
        // input sends nothing, since inputEntries skips it.
        simconnect_host::InputMapping mapping{szInputDefinition, DownEventID, DownValue,
                                              UpEventID,         UpValue,     bMaskable != 0};
        // Mapping the same input to the same events again adds nothing: one key
        // press must not arrive twice.
        auto& mappings = client.info.inputGroups[GroupID].mappings;
        // The same input mapped to different events is added beside the first mapping, so one
        // input can fire several events.
        if (std::none_of(mappings.begin(), mappings.end(),
                         [&](const auto& existing) { return sameMapping(existing, mapping); })) {
          mappings.push_back(mapping);
        }
        return S_OK;
      });
}

// Creates the group when absent; any DWORD is kept and later orders the group in routing, lower
// first.
HRESULT SimConnect_SetInputGroupPriority(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID,
                                         DWORD uPriority) {
  return standIn().clientCall(
      {"SimConnect_SetInputGroupPriority", hSimConnect},
      [&] {
        return CallDetails{{numberText(GroupID), numberText(uPriority)}};
      },
      [&](ClientState& client, HostState&) {
        client.info.inputGroups[GroupID].priority = uPriority;
        return S_OK;
      });
}

HRESULT SimConnect_SetInputGroupState(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID,
                                      DWORD dwState) {
  return standIn().clientCall(
      {"SimConnect_SetInputGroupState", hSimConnect},
      [&] {
        return CallDetails{{numberText(GroupID), numberText(dwState)}};
      },
      [&](ClientState& client, HostState&) {
        // Only ON and OFF are accepted; any other value leaves the group as it was.
        if (dwState != SIMCONNECT_STATE_ON && dwState != SIMCONNECT_STATE_OFF) return E_INVALIDARG;
        // Creates the group when absent; inputEntries skips groups that are off.
        client.info.inputGroups[GroupID].on = dwState == SIMCONNECT_STATE_ON;
        return S_OK;
      });
}

HRESULT SimConnect_ClearInputGroup(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID) {
  return standIn().clientCall(
      {"SimConnect_ClearInputGroup", hSimConnect},
      [&] { return CallDetails{{numberText(GroupID)}}; },
      [&](ClientState& client, HostState&) {
        auto group = client.info.inputGroups.find(GroupID);
        // A group that was never created fails here instead of being created, unlike the setters
        // above.
        if (group == client.info.inputGroups.end()) return E_FAIL;
        // The group keeps its priority and state; only its inputs go.
        group->second.mappings.clear();
        return S_OK;
      });
}

}  // extern "C"
