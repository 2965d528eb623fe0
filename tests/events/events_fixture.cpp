/*
 * Gives each events test a fresh environment and builds the objects the tests need: an identity
 * read from panel variables, a handler made through the factory, a SimConnect client, received
 * event records and config files.
 */
#include "tests/events/events_fixture.h"

#include <filesystem>
#include <fstream>

namespace events_test {

EventsFixture::EventsFixture() {
  qev::os::control::reset();
  qev::os::control::setDocumentsFolder(documents.path());
  simconnect_host::reset();
  simconnect_host::keepHistory();
  panel.installInto(ImportTable);
}

EventsFixture::~EventsFixture() {
  simconnect_host::reset();
  qev::os::control::reset();
}

// "AircraftID" and "Mark" are written before refresh, so the new identity reads the current
// values.
void EventsFixture::identify(std::int32_t typeCode, std::int32_t mark) {
  panel.set("AircraftID", typeCode);
  panel.set("Mark", mark);
  identity.emplace();
  identity->refresh();
  variables.registerAll();
}

events::EventsContext EventsFixture::context() {
  // A test that asks for a context before naming an aircraft gets type code 0.
  if (!identity) identify(0);
  return events::EventsContext{variables, *identity, state};
}

std::unique_ptr<events::EventsPlane> EventsFixture::makePlane() {
  return events::createEventsObject(context());
}

HANDLE EventsFixture::openConnection() {
  HANDLE handle = nullptr;
  EXPECT_EQ(SimConnect_Open(&handle, "events", nullptr, 0, nullptr, 0), S_OK);
  return handle;
}

SIMCONNECT_RECV_EVENT EventsFixture::event(events::EventId id, std::int32_t data) {
  SIMCONNECT_RECV_EVENT record{};
  record.dwSize = sizeof record;
  record.dwVersion = 4;
  record.dwID = SIMCONNECT_RECV_ID_EVENT;
  record.uGroupID = 0;
  record.uEventID = id;
  // Negative data is stored as its two's-complement DWORD; events::eventData turns it back into
  // the signed value, -7 in the gauge tests.
  record.dwData = static_cast<DWORD>(data);
  return record;
}

void EventsFixture::writeConfig(const std::string& hostFolder, const std::string& family,
                                const std::string& text) {
  // The file lands at Documents/Qev/<hostFolder>/<family>/axisConfig.cfg; binary mode writes the
  // text byte for byte.
  const auto folder = documents.path() / "Qev" / hostFolder / family;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "axisConfig.cfg", std::ios::binary) << text;
}

}  // namespace events_test
