/*
 * Tests the path helpers for flight files. companionName swaps a flight file's ending for "qev".
 * hostFolder returns what comes before the last slash or backslash. isAutomaticFlight recognises
 * the host's automatic save in the FSX roaming folder, ignoring case. localPath turns backslashes
 * into this platform's separator.
 */
#include "store/flight_file_names.h"

#include <gtest/gtest.h>

namespace {

TEST(FlightFileNames, CompanionTakesTheEndingOfTheFileNameOnly) {
  const struct {
    const char* flight;
    const char* companion;
  } cases[] = {
      {R"(C:\Flights\Evening.FLT)", R"(C:\Flights\Evening.qev)"},
      {R"(D:\Saves\My flight.fxml)", R"(D:\Saves\My flight.qev)"},
      {R"(C:\Flights\Evening.qev)", R"(C:\Flights\Evening.qev)"},
      {R"(C:\Flights\a.b.FLT)", R"(C:\Flights\a.b.qev)"},
      {R"(C:\Flights\name.)", R"(C:\Flights\name.qev)"},
      // A flight without an ending takes "qev" without a dot.
      {R"(C:\Flights\flight)", R"(C:\Flights\flightqev)"},
      // A dot in a folder name never moves the companion out of its folder.
      {R"(D:\Saves.old\flight)", R"(D:\Saves.old\flightqev)"},
      {"/home/pilot/saves.v2/flight", "/home/pilot/saves.v2/flightqev"},
      {R"(D:\Saves.old\flight.FLT)", R"(D:\Saves.old\flight.qev)"},
      {"flight.FLT", "flight.qev"},
      {"", ""},
  };
  // Only a dot in the last path component counts as the ending. A name ending in a dot keeps that
  // dot and gains "qev", and a name with no dot has "qev" appended directly.
  for (const auto& c : cases) EXPECT_EQ(companionName(c.flight), c.companion) << c.flight;
}

TEST(FlightFileNames, HostFolderIsEverythingBeforeTheLastSeparator) {
  EXPECT_EQ(hostFolder(R"(SimObjects\Airplanes\Corrin\aircraft.cfg)"),
            R"(SimObjects\Airplanes\Corrin)");
  EXPECT_EQ(hostFolder("SimObjects/Airplanes/Corrin/aircraft.cfg"), "SimObjects/Airplanes/Corrin");
  // A leading separator gives an empty folder, while a name without any separator gives no folder
  // at all.
  EXPECT_EQ(hostFolder(R"(\aircraft.cfg)"), "");
  EXPECT_EQ(hostFolder("aircraft.cfg"), std::nullopt);
  EXPECT_EQ(hostFolder(""), std::nullopt);
}

TEST(FlightFileNames, TheHostsAutomaticFlightIsRecognised) {
  EXPECT_TRUE(isAutomaticFlight(R"(C:\Users\p\AppData\Roaming\Microsoft\FSX\Previous flight.Spt)"));
  // Case is ignored in both the folder and the file name.
  EXPECT_TRUE(isAutomaticFlight(R"(C:\Users\p\AppData\Roaming\microsoft\fsx\PREVIOUS FLIGHT.FLT)"));
  // The file name alone is not enough; the roaming FSX folder must also match.
  EXPECT_FALSE(isAutomaticFlight(R"(C:\Flights\Previous flight.FLT)"));
  EXPECT_FALSE(isAutomaticFlight(R"(C:\Microsoft\FSX\Evening.FLT)"));
}

TEST(FlightFileNames, LocalPathUsesThisPlatformsSeparator) {
  EXPECT_EQ(localPath(R"(Flights\Evening.qev)"), std::filesystem::path("Flights/Evening.qev"));
  EXPECT_EQ(localPath("/tmp/a.qev"), std::filesystem::path("/tmp/a.qev"));
}

}  // namespace
