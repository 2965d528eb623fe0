/*
 * Saves and restores the radios, course and heading settings through SimConnect. install looks up
 * one sim variable per slot, maps the restoring events and must come first; until then the other
 * calls do nothing or report nothing. sample truncates the variables into record_, and fileBytes
 * writes record_ as 4 little-endian bytes per slot. restore reads those bytes back into record_
 * and sends them as events in kRestoreSteps order, then sends the gyro drift.
 */
#include "store/radio_state.h"

#include <bit>
#include <vector>

#include "bridge/truncate.h"
#include "store/state_file.h"

namespace {

// One saved value: the sim variable, its units and its index.
struct RadioSlot {
  const char* variable;
  const char* units;
  std::int32_t index;
};

constexpr std::array<RadioSlot, RadioState::kSlotCount> kSlots = {{
    {"COM ACTIVE FREQUENCY", "Frequency BCD16", 1},
    {"COM STANDBY FREQUENCY", "Frequency BCD16", 1},
    {"COM ACTIVE FREQUENCY", "Frequency BCD16", 2},
    {"COM STANDBY FREQUENCY", "Frequency BCD16", 2},
    {"NAV ACTIVE FREQUENCY", "Frequency BCD16", 1},
    {"NAV STANDBY FREQUENCY", "Frequency BCD16", 1},
    {"NAV ACTIVE FREQUENCY", "Frequency BCD16", 2},
    {"NAV STANDBY FREQUENCY", "Frequency BCD16", 2},
    {"ADF ACTIVE FREQUENCY", "Frequency ADF BCD32", 1},
    {"ADF STANDBY FREQUENCY", "Frequency ADF BCD32", 1},
    {"ADF ACTIVE FREQUENCY", "Frequency ADF BCD32", 2},
    {"ADF STANDBY FREQUENCY", "Frequency ADF BCD32", 2},
    {"TRANSPONDER CODE", "BCD16", 1},
    {"NAV OBS", "degrees", 1},
    {"NAV OBS", "degrees", 2},
    {"ADF CARD", "degrees", 0},
    {"AUTOPILOT HEADING LOCK DIR", "degrees", 0},
    {"PLANE HEADING DEGREES GYRO", "degrees", 0},
}};

// Client ids of the restoring events: the host's own event numbers.
constexpr SIMCONNECT_CLIENT_EVENT_ID kNav1RadioSet = 65708;
constexpr SIMCONNECT_CLIENT_EVENT_ID kNav1StbySet = 66447;
constexpr SIMCONNECT_CLIENT_EVENT_ID kNav2RadioSet = 65709;
constexpr SIMCONNECT_CLIENT_EVENT_ID kNav2StbySet = 66451;
constexpr SIMCONNECT_CLIENT_EVENT_ID kComRadioSet = 65707;
constexpr SIMCONNECT_CLIENT_EVENT_ID kComStbyRadioSet = 66371;
constexpr SIMCONNECT_CLIENT_EVENT_ID kCom2RadioSet = 66442;
constexpr SIMCONNECT_CLIENT_EVENT_ID kCom2StbyRadioSet = 66443;
constexpr SIMCONNECT_CLIENT_EVENT_ID kAdfCompleteSet = 66479;
constexpr SIMCONNECT_CLIENT_EVENT_ID kAdf1RadioSwap = 66741;
constexpr SIMCONNECT_CLIENT_EVENT_ID kXpndrSet = 65715;
constexpr SIMCONNECT_CLIENT_EVENT_ID kVor1Set = 65716;
constexpr SIMCONNECT_CLIENT_EVENT_ID kVor2Set = 65717;
constexpr SIMCONNECT_CLIENT_EVENT_ID kAdfCardSet = 66039;
constexpr SIMCONNECT_CLIENT_EVENT_ID kHeadingBugSet = 66042;
constexpr SIMCONNECT_CLIENT_EVENT_ID kGyroDriftSet = 66046;

// Pairs each host event name with the client id install maps it to.
struct MappedEvent {
  const char* name;
  SIMCONNECT_CLIENT_EVENT_ID id;
};

constexpr std::array<MappedEvent, 16> kEvents = {{
    {"NAV1_RADIO_SET", kNav1RadioSet},
    {"NAV1_STBY_SET", kNav1StbySet},
    {"NAV2_RADIO_SET", kNav2RadioSet},
    {"NAV2_STBY_SET", kNav2StbySet},
    {"COM_RADIO_SET", kComRadioSet},
    {"COM_STBY_RADIO_SET", kComStbyRadioSet},
    {"COM2_RADIO_SET", kCom2RadioSet},
    {"COM2_STBY_RADIO_SET", kCom2StbyRadioSet},
    {"ADF_COMPLETE_SET", kAdfCompleteSet},
    {"ADF1_RADIO_SWAP", kAdf1RadioSwap},
    {"XPNDR_SET", kXpndrSet},
    {"VOR1_SET", kVor1Set},
    {"VOR2_SET", kVor2Set},
    {"ADF_CARD_SET", kAdfCardSet},
    {"HEADING_BUG_SET", kHeadingBugSet},
    {"GYRO_DRIFT_SET", kGyroDriftSet},
}};

// The restore sends the slots in this order. The first ADF receiver has one
// "complete set" event for whichever frequency is active, so the standby one
// goes in through a swap; the second receiver is kept but never sent.
constexpr int kNoSlot = -1;
// One event to send, and the slot whose saved value it carries, or kNoSlot to send 0.
struct RestoreStep {
  SIMCONNECT_CLIENT_EVENT_ID event;
  int slot;
};
constexpr std::array<RestoreStep, 16> kRestoreSteps = {{
    {kComRadioSet, 0},
    {kComStbyRadioSet, 1},
    {kCom2RadioSet, 2},
    {kCom2StbyRadioSet, 3},
    {kNav1RadioSet, 4},
    {kNav1StbySet, 5},
    {kNav2RadioSet, 6},
    {kNav2StbySet, 7},
    {kAdfCompleteSet, 8},
    {kAdf1RadioSwap, kNoSlot},
    {kAdfCompleteSet, 9},
    {kXpndrSet, 12},
    {kVor1Set, 13},
    {kVor2Set, 14},
    {kAdfCardSet, 15},
    {kHeadingBugSet, 16},
}};
// The only ADF slots restore sends; it masks their saved values before sending.
constexpr std::size_t kAdfActiveSlot = 8;
constexpr std::size_t kAdfStandbySlot = 9;
constexpr std::size_t kGyroHeadingSlot = 17;
// Keeps the upper 16 bits: 0x12345678 becomes 0x12340000.
constexpr std::uint32_t kAdfFrequencyMask = 0xFFFF0000u;

// Reads 4 bytes as little-endian, the order fileBytes writes them in: 78 56 34 12 gives
// 0x12345678.
std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  for (std::size_t i = 4; i-- > 0;) bits = (bits << 8) | bytes[offset + i];
  return std::bit_cast<std::int32_t>(bits);
}

}  // namespace

void RadioState::install(HANDLE connection) {
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    variables_[slot].lookup(kSlots[slot].variable, kSlots[slot].units, kSlots[slot].index);
  }
  // Not saved; only gyroDrift reads it, at restore time.
  magneticHeading_.lookup("PLANE HEADING DEGREES MAGNETIC", "degrees", 0);
  connection_ = connection;
  for (const MappedEvent& event : kEvents) {
    SimConnect_MapClientEventToSimEvent(connection_, event.id, event.name);
    // Adds each event to notification group 0, unmaskable.
    SimConnect_AddClientEventToNotificationGroup(connection_, 0, event.id, false);
  }
  installed_ = true;
}

void RadioState::sample() {
  if (!installed_) return;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    // Values are truncated to whole numbers, so a heading of 271.9 is saved as 271.
    record_[slot] = truncateToInt32(variables_[slot].get());
  }
}

std::optional<std::vector<std::uint8_t>> RadioState::fileBytes() const {
  if (!installed_) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kFileSize);
  for (std::int32_t value : record_) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    // Lowest byte first, for example 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i, bits >>= 8) bytes.push_back(static_cast<std::uint8_t>(bits));
  }
  return bytes;
}

bool RadioState::restore(const std::filesystem::path& path) {
  // Without install there is nothing to restore, and that is not a failure.
  if (!installed_) return true;
  StateFileReader file(path);
  auto bytes = file.read(0, kFileSize);
  // A missing or short file restores nothing; it reports failure only when the reader found the
  // file unreadable.
  if (!bytes || bytes->size() < kFileSize) return !file.unreadable();
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    record_[slot] = int32At(*bytes, slot * sizeof(std::int32_t));
  }
  for (std::size_t slot : {kAdfActiveSlot, kAdfStandbySlot}) {
    record_[slot] = std::bit_cast<std::int32_t>(std::bit_cast<std::uint32_t>(record_[slot]) &
                                                kAdfFrequencyMask);
  }
  for (const RestoreStep& step : kRestoreSteps) {
    // The swap step carries no slot and sends 0.
    const std::int32_t value = step.slot == kNoSlot ? 0 : record_[step.slot];
    send(step.event, std::bit_cast<DWORD>(value));
  }
  // The gyro is not set to the saved heading; it is turned by the saved heading's offset from the
  // present magnetic heading.
  send(kGyroDriftSet, static_cast<DWORD>(gyroDrift()));
  return true;
}

void RadioState::send(SIMCONNECT_CLIENT_EVENT_ID event, DWORD value) const {
  SimConnect_TransmitClientEvent(connection_, SIMCONNECT_OBJECT_ID_USER, event, value, 0,
                                 SIMCONNECT_EVENT_FLAG_DEFAULT);
}

// How far the saved gyro heading lies from the present magnetic heading,
// brought into 0 to 360 by one turn at most.
std::int64_t RadioState::gyroDrift() const {
  // Both headings are whole degrees before subtracting, so the drift is a whole number too.
  const std::int64_t magnetic = truncateToInt32(magneticHeading_.get());
  std::int64_t drift = static_cast<std::int64_t>(record_[kGyroHeadingSlot]) - magnetic;
  // A saved gyro heading of 10 with a magnetic heading of 350 gives -340, which becomes 20.
  if (drift < 0) {
    drift += 360;
  } else if (drift > 360) {
    drift -= 360;
  }
  return drift;
}
