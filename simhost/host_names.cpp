/*
 * Answers whether a scenario name reaches the host or any recorded client by scanning each
 * client's maps for a matching value. eventKnown and simVarKnown first consult the host's own
 * tables; systemEventKnown and inputKnown look only at clients. Text comparisons ignore case,
 * except input definitions, which both go through the same normalisation and are then compared
 * exactly.
 */
#include "simhost/host_names.h"

#include <algorithm>
#include <string>

#include "platform/simconnect/text_match.h"
#include "simhost/event_effects.h"
#include "simhost/host_events.h"

namespace simhost {
namespace {

using simconnect_host::Client;
using simconnect_standin::equalsIgnoringCase;

// Whether any client's `member` (a map from ids) holds a value that `matches`.
template <typename Member, typename Matches>
bool anyClientHas(const std::vector<Client>& clients, Member member, Matches matches) {
  // Only the mapped values are tested and the ids play no part, so a name mapped under any id
  // matches.
  return std::ranges::any_of(clients, [&](const Client& client) {
    return std::ranges::any_of(client.*member,
                               [&](const auto& entry) { return matches(entry.second); });
  });
}

}  // namespace

bool eventKnown(std::string_view name, const std::vector<Client>& clients) {
  // The host's own table is tried first, so clients are scanned only when it and carriesOutEvent
  // both miss.
  return findHostEvent(name) != nullptr || carriesOutEvent(name) ||
         anyClientHas(clients, &Client::mappedEvents,
                      [&](const std::string& mapped) { return equalsIgnoringCase(mapped, name); });
}

bool simVarKnown(std::string_view name, const std::vector<Client>& clients) {
  return eventsUseSimVar(name) ||
         anyClientHas(clients, &Client::dataDefinitions,
                      [&](const std::vector<simconnect_host::DataDatum>& definition) {
                        return std::ranges::any_of(definition, [&](const auto& datum) {
                          return equalsIgnoringCase(datum.name, name);
                        });
                      });
}

bool systemEventKnown(std::string_view name, const std::vector<Client>& clients) {
  return anyClientHas(clients, &Client::systemEvents, [&](const std::string& subscribed) {
    return equalsIgnoringCase(subscribed, name);
  });
}

bool inputKnown(std::string_view definition, const std::vector<Client>& clients) {
  // Normalised once here rather than once per mapping; each mapping's definition gets the same
  // treatment before ==.
  const std::string wanted = simconnect_standin::normalisedInputDefinition(definition);
  return anyClientHas(clients, &Client::inputGroups, [&](const simconnect_host::InputGroup& group) {
    return std::ranges::any_of(group.mappings, [&](const simconnect_host::InputMapping& mapping) {
      return simconnect_standin::normalisedInputDefinition(mapping.definition) == wanted;
    });
  });
}

}  // namespace simhost
