/*
 * Tests RadioState against the test SimConnect host and panel host. RadioState keeps an 18-slot
 * record of radio frequencies, instrument settings and a heading. install maps sixteen client
 * events into notification group 0. restore reads a 72-byte record file and sends the saved values
 * back as client events. sample reads the simulation variables, truncates each one to an integer,
 * and exposes the record and the bytes to save. The fixture keeps every SimConnect call, and
 * sent() reduces that history to (event id, data) pairs in call order; sample saves nothing until
 * install has run.
 */
#include "store/radio_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "bridge/panels.h"
#include "bridge/truncate.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/panel_host.h"
#include "store/state_formats.h"
#include "tests/store/byte_files.h"
#include "tests/support/temp_folder.h"

namespace {

using Sent = std::pair<DWORD, DWORD>;  // client event id, data

// Lays out each 32-bit slot as four bytes, lowest first, so 18 slots give the 72 bytes of a record
// file. A negative slot goes through its unsigned bit pattern, so -1 becomes FF FF FF FF.
std::vector<std::uint8_t> recordBytes(const std::array<std::int32_t, 18>& slots) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t value : slots) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i, bits >>= 8) bytes.push_back(static_cast<std::uint8_t>(bits));
  }
  return bytes;
}

class RadioStateTest : public ::testing::Test {
 protected:
  // The host is reset and told to keep its history before the panel host is installed and the
  // connection opened. Each test therefore starts with no calls, and every later call is recorded
  // for sent().
  void SetUp() override {
    simconnect_host::reset();
    simconnect_host::keepHistory();
    host.installInto(ImportTable);
    SimConnect_Open(&connection, "storage", nullptr, 0, nullptr, 0);
  }
  void TearDown() override { simconnect_host::reset(); }

  // Filters the recorded calls down to client-event transmissions, checks their fixed arguments,
  // and parses the event id and the data from their text form, keeping call order.
  std::vector<Sent> sent() const {
    std::vector<Sent> events;
    for (const auto& call : simconnect_host::calls()) {
      if (call.function != "SimConnect_TransmitClientEvent") continue;
      // Object 0 (the user aircraft), group 0, no flags.
      EXPECT_EQ(call.args[0], "0");
      EXPECT_EQ(call.args[3], "0");
      EXPECT_EQ(call.args[4], "0");
      events.emplace_back(std::stoul(call.args[1]), std::stoul(call.args[2]));
    }
    return events;
  }

  std::filesystem::path file() const { return folder.path() / "CorrinALog.dat.f"; }

  qev_test::TempFolder folder;
  simhost::PanelHost host;
  HANDLE connection = nullptr;
  RadioState radio;
};

// Each of the sixteen events must be mapped to its name and must sit in group 0 at its index in
// the list, so the list order is also the membership order.
TEST_F(RadioStateTest, InstallMapsTheSixteenEventsUnmaskable) {
  radio.install(connection);
  auto client = simconnect_host::client("storage");
  ASSERT_TRUE(client);
  const std::vector<std::pair<DWORD, std::string>> events = {
      {65708, "NAV1_RADIO_SET"},  {66447, "NAV1_STBY_SET"},       {65709, "NAV2_RADIO_SET"},
      {66451, "NAV2_STBY_SET"},   {65707, "COM_RADIO_SET"},       {66371, "COM_STBY_RADIO_SET"},
      {66442, "COM2_RADIO_SET"},  {66443, "COM2_STBY_RADIO_SET"}, {66479, "ADF_COMPLETE_SET"},
      {66741, "ADF1_RADIO_SWAP"}, {65715, "XPNDR_SET"},           {65716, "VOR1_SET"},
      {65717, "VOR2_SET"},        {66039, "ADF_CARD_SET"},        {66042, "HEADING_BUG_SET"},
      {66046, "GYRO_DRIFT_SET"},
  };
  const auto& group = client->notificationGroups.at(0);
  ASSERT_EQ(group.members.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(client->mappedEvents.at(events[i].first), events[i].second);
    EXPECT_EQ(group.members[i].eventId, events[i].first);
    EXPECT_FALSE(group.members[i].maskable);
  }
  EXPECT_EQ(group.priority, SIMCONNECT_GROUP_PRIORITY_DEFAULT);
}

// Slots 0 to 7 and 12 to 16 are sent as they are. Slots 8 and 9 are sent with their low 16 bits
// cleared, with an ADF1_RADIO_SWAP carrying 0 between them. Slots 10 and 11 are never sent. Slot
// 17 becomes the gyro drift: 100 minus the heading 90.9, truncated to 90, gives 10.
TEST_F(RadioStateTest, RestoreSendsTheSavedSettingsInOrder) {
  radio.install(connection);
  std::array<std::int32_t, 18> slots{};
  // Each slot gets its own value, 0x1000 plus its index, so an event that carries the wrong slot
  // shows at once.
  for (int i = 0; i < 18; ++i) slots[i] = 0x1000 + i;
  slots[8] = 0x03440123;  // ADF frequencies with low bits set
  slots[9] = 0x0123FFFF;
  slots[17] = 100;
  host.setSimVar("PLANE HEADING DEGREES MAGNETIC", "degrees", 0, 90.9);
  writeBytes(file(), recordBytes(slots));
  radio.restore(file());
  const std::vector<Sent> expected = {
      {65707, 0x1000},     {66371, 0x1001}, {66442, 0x1002}, {66443, 0x1003},     {65708, 0x1004},
      {66447, 0x1005},     {65709, 0x1006}, {66451, 0x1007}, {66479, 0x03440000}, {66741, 0},
      {66479, 0x01230000}, {65715, 0x100C}, {65716, 0x100D}, {65717, 0x100E},     {66039, 0x100F},
      {66042, 0x1010},     {66046, 10},
  };
  EXPECT_EQ(sent(), expected);
  // The record keeps the cleared ADF values until the next sample.
  EXPECT_EQ(radio.record()[8], 0x03440000);
  EXPECT_EQ(radio.record()[9], 0x01230000);
  // Slot 10 is not sent during restore, yet it keeps the value read from the file.
  EXPECT_EQ(radio.record()[10], 0x100A);
}

// Sizes on each side of 72: a file of 0 or 71 bytes sends nothing. Files of 72 and 100 bytes both
// send all 17 events with the first slot intact, so the 28 extra 0xEE bytes are never taken into
// the record.
TEST_F(RadioStateTest, RestoreNeedsAWholeRecordAndReadsOnlyIts72Bytes) {
  radio.install(connection);
  std::array<std::int32_t, 18> slots{};
  slots[0] = 0x1234;
  auto bytes = recordBytes(slots);
  for (std::size_t size : {0u, 71u, 72u, 100u}) {
    simconnect_host::clearCalls();
    auto file = bytes;
    file.resize(size, 0xEE);
    writeBytes(this->file(), file);
    radio.restore(this->file());
    const auto events = sent();
    ASSERT_EQ(events.size(), size >= 72 ? 17u : 0u) << size;
    if (size >= 72) {
      EXPECT_EQ(events[0], Sent(65707, 0x1234)) << size;
    }
  }
  simconnect_host::clearCalls();
  // A file that does not exist sends no event at all, like a short one.
  radio.restore(folder.path() / "missing.f");
  EXPECT_TRUE(sent().empty());
}

// The drift is the saved gyro heading minus the magnetic heading truncated toward zero, moved by
// at most one turn of 360. Traced: 10 - 350 = -340, plus 360 gives 20; -400 plus 360 gives -40;
// 360 stays 360; 725 - 0 = 725, less one turn gives 365 and no more. A NaN heading reads as
// kTruncateInvalid, so its drift is that value negated, less one turn.
TEST_F(RadioStateTest, GyroDriftComesIntoOneTurn) {
  const struct {
    std::int32_t gyro;
    double magnetic;
    DWORD drift;
  } cases[] = {
      {10, 350.7, 20},
      {350, 10, 340},
      {360, 0, 360},
      {0, 0, 0},
      {725, 0.9, 365},  // brought back by one turn only
      {-400, 0, static_cast<DWORD>(-40)},
      // The extremes stay defined: the difference is taken in 64 bits.
      {kTruncateInvalid, 359, static_cast<DWORD>(std::int64_t{kTruncateInvalid} + 1)},
      {0, std::nan(""), static_cast<DWORD>(-std::int64_t{kTruncateInvalid} - 360)},
  };
  radio.install(connection);
  for (const auto& c : cases) {
    simconnect_host::clearCalls();
    std::array<std::int32_t, 18> slots{};
    // Only slot 17 varies here, while restore still sends all 17 events, so the last event is the
    // drift.
    slots[17] = c.gyro;
    writeBytes(file(), recordBytes(slots));
    host.setSimVar("PLANE HEADING DEGREES MAGNETIC", "degrees", 0, c.magnetic);
    radio.restore(file());
    const auto events = sent();
    ASSERT_EQ(events.size(), 17u);
    EXPECT_EQ(events.back(), Sent(66046, c.drift)) << c.gyro << " " << c.magnetic;
  }
}

// Each slot of the record: the simulation variable it samples, in its units
// and index, a reading of it and the value the slot keeps. Every reading is
// its own, so a slot that reads another variable, units or index shows.
TEST_F(RadioStateTest, SampleTruncatesAndTheFileHoldsTheRecord) {
  const struct {
    const char* variable;
    const char* units;
    std::int32_t index;
    double reading;
    std::int32_t kept;
  } slots[RadioState::kSlotCount] = {
      {"COM ACTIVE FREQUENCY", "Frequency BCD16", 1, 4656.9, 4656},
      {"COM STANDBY FREQUENCY", "Frequency BCD16", 1, 4691, 4691},
      {"COM ACTIVE FREQUENCY", "Frequency BCD16", 2, 4725, 4725},
      {"COM STANDBY FREQUENCY", "Frequency BCD16", 2, 4760, 4760},
      {"NAV ACTIVE FREQUENCY", "Frequency BCD16", 1, 4352, 4352},
      {"NAV STANDBY FREQUENCY", "Frequency BCD16", 1, 4357, 4357},
      {"NAV ACTIVE FREQUENCY", "Frequency BCD16", 2, 4368, 4368},
      {"NAV STANDBY FREQUENCY", "Frequency BCD16", 2, 4373, 4373},
      {"ADF ACTIVE FREQUENCY", "Frequency ADF BCD32", 1, 0x03440000, 0x03440000},
      {"ADF STANDBY FREQUENCY", "Frequency ADF BCD32", 1, 0x01230000, 0x01230000},
      {"ADF ACTIVE FREQUENCY", "Frequency ADF BCD32", 2, std::nan(""), kTruncateInvalid},
      {"ADF STANDBY FREQUENCY", "Frequency ADF BCD32", 2, 0x02150000, 0x02150000},
      {"TRANSPONDER CODE", "BCD16", 1, 0x7000, 0x7000},
      {"NAV OBS", "degrees", 1, -12.7, -12},
      {"NAV OBS", "degrees", 2, 271.5, 271},
      {"ADF CARD", "degrees", 0, 33, 33},
      {"AUTOPILOT HEADING LOCK DIR", "degrees", 0, 145, 145},
      {"PLANE HEADING DEGREES GYRO", "degrees", 0, 359.99, 359},
  };
  for (const auto& slot : slots) {
    host.setSimVar(slot.variable, slot.units, slot.index, slot.reading);
  }

  // Without an install no variables stand behind the record: nothing is saved.
  radio.sample();
  // fileBytes gives nothing before install, even though the host already holds every reading.
  EXPECT_FALSE(radio.fileBytes());

  radio.install(connection);
  // Each reading is truncated toward zero: 4656.9 keeps 4656, -12.7 keeps -12 and 359.99 keeps
  // 359. The NaN reading for the ADF 2 active frequency keeps kTruncateInvalid.
  radio.sample();
  std::array<std::int32_t, 18> expected{};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expected[i] = slots[i].kept;
    EXPECT_EQ(radio.record()[i], slots[i].kept) << "slot " << i;
  }
  // The bytes to save are exactly the record laid out as recordBytes lays it out, the same form
  // that restore reads.
  EXPECT_EQ(radio.fileBytes(), recordBytes(expected));
}

}  // namespace
