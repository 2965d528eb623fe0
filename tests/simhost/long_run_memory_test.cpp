// The stand-in host runs the example aircraft for hours without its memory
// growing: nothing it or the module keeps grows with the frames run. The
// resident size is sampled every 1,000 frames from frame 10,000 (when every
// cache and pool has reached its working size) to 100,000.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "tests/support/allocation_counter.h"
#include "tests/support/example_aircraft.h"

namespace {

qev_test::ExampleFiles exampleFiles() {
  return {QEV_MODULE_FILE, QEV_EXAMPLE_SCRIPT, QEV_EXAMPLE_PACK};
}

long residentBytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

TEST(LongRun, HundredThousandFramesOfTheExampleKeepMemoryFlat) {
  qev_test::ExampleAircraft aircraft(exampleFiles(), "qev_long_run_test", false);
  ASSERT_TRUE(aircraft.started());
  ASSERT_TRUE(aircraft.engineRunning());
  aircraft.frames(10'000 - aircraft.host().frames());
  const long atTenThousand = residentBytes();
  ASSERT_GT(atTenThousand, 0);
  long highest = atTenThousand;
  while (aircraft.host().frames() < 100'000) {
    aircraft.frames(1'000);
    highest = std::max(highest, residentBytes());
  }
  // Growing 1 kB a frame would come to 90 MB; the bound leaves room for the
  // allocator's and the script's collector's ups and downs only.
  EXPECT_LT(highest - atTenThousand, 2L << 20)
      << "resident at frame 10,000: " << atTenThousand << " bytes, highest after: " << highest;
  EXPECT_TRUE(aircraft.engineRunning());
}

// A pilot who reselects the aircraft for hours unloads and loads it again
// each time: neither the module nor the stand-in host keeps anything of an
// unload and reload (the SimConnect stand-in, of the clients the module
// closed). Counted in blocks on the C++ heap, which a few reloads bring to
// their working number first.
TEST(LongRun, UnloadsAndReloadsKeepNothing) {
  qev_test::ExampleAircraft aircraft(exampleFiles(), "qev_reloads_test", false);
  ASSERT_TRUE(aircraft.started());
  const auto reload = [&] {
    aircraft.host().kill();
    aircraft.host().install();
    aircraft.frames(30);  // every gauge started again
  };
  for (int i = 0; i < 5; ++i) reload();
  const std::ptrdiff_t before = qev_test::liveAllocations();
  constexpr std::ptrdiff_t kReloads = 50;
  for (int i = 0; i < kReloads; ++i) reload();
  const std::ptrdiff_t kept = qev_test::liveAllocations() - before;
  EXPECT_LT(kept, kReloads) << kept << " more blocks held after " << kReloads << " reloads";
  EXPECT_TRUE(aircraft.engineRunning());
}

// A running frame makes no C++ heap allocation on the host's thread: no
// call records, no copies for observers, no list of due system events. What
// remains comes now and then (a save every few seconds); the script's
// tables are the interpreter's, outside this count, and sound mixes on the
// audio device's thread.
TEST(LongRun, SteadyFramesAllocateAlmostNothing) {
  qev_test::ExampleAircraft aircraft(exampleFiles(), "qev_steady_frames_test", true);
  ASSERT_TRUE(aircraft.started());
  ASSERT_TRUE(aircraft.engineRunning());
  aircraft.frames(600);
  constexpr int kFrames = 600;
  const std::size_t before = qev_test::allocationsOnThisThread();
  aircraft.frames(kFrames);
  const double perFrame =
      static_cast<double>(qev_test::allocationsOnThisThread() - before) / kFrames;
  EXPECT_LT(perFrame, 0.05);
}

// The module looks names up once (when a gauge starts, or on a first use),
// then reaches every variable by the id or enums it was given, as a real
// host's look-ups by name are slow. Steady frames look up no name at all.
PANELS original{};
int lookUps = 0;
ID countedRegister(PCSTRINGZ name) {
  ++lookUps;
  return original.register_named_variable(name);
}
ENUM countedUnits(PCSTRINGZ units) {
  ++lookUps;
  return original.get_units_enum(units);
}
ENUM countedVariable(PCSTRINGZ name) {
  ++lookUps;
  return original.get_aircraft_var_enum(name);
}

TEST(LongRun, SteadyFramesLookUpNoNames) {
  qev_test::ExampleAircraft aircraft(exampleFiles(), "qev_steady_look_ups_test", true);
  ASSERT_TRUE(aircraft.started());
  ASSERT_TRUE(aircraft.engineRunning());
  aircraft.frames(60);
  PANELS& table = aircraft.host().panelTable();
  original = table;
  table.register_named_variable = countedRegister;
  table.get_units_enum = countedUnits;
  table.get_aircraft_var_enum = countedVariable;
  lookUps = 0;
  aircraft.frames(600);
  table = original;
  EXPECT_EQ(lookUps, 0);
  EXPECT_TRUE(aircraft.engineRunning());
}

}  // namespace
