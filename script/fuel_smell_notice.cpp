/*
 * Each frame checks "OstraneShowText"; when it truncates to 1, the variable is reset and the fuel
 * prompt is shown as a ten-second menu.
 */
#include "script/fuel_smell_notice.h"

#include <algorithm>
#include <iterator>

#include "bridge/truncate.h"
#include "script/lua_connection_ids.h"

namespace {

// Menu title ".", the prompt and the single item "Ok", each zero-terminated.
constexpr char kFuelSmellMenu[] = ".\0You can smell fuel in the air!\0Ok";
// The three texts with their terminators, plus the literal's own final null, come to 36 bytes.
static_assert(sizeof kFuelSmellMenu == 36);

constexpr float kMenuSeconds = 10.0f;

}  // namespace

void FuelSmellNotice::registerVariables() { showText_.registerAs("OstraneShowText", 0); }

void FuelSmellNotice::showWhenAsked(HANDLE connection) {
  const double asked = showText_.get();
  if (asked == 0 || truncateToInt32(asked) != 1) return;
  showText_.set(0);
  // The request is already cleared, so one made without a client is dropped.
  if (connection == nullptr) return;
  char menu[sizeof kFuelSmellMenu];
  std::copy(std::begin(kFuelSmellMenu), std::end(kFuelSmellMenu), menu);
  SimConnect_Text(connection, SIMCONNECT_TEXT_TYPE_MENU, kMenuSeconds, kFuelSmellMenuEvent,
                  sizeof menu, menu);
}
