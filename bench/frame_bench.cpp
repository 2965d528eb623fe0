// What one frame costs: all five gauges of the built 64-bit module, run by the
// stand-in host with the example aircraft's systems script and sound pack,
// next to two others:
//   floor     the work the frame must do, done as cheaply as it can be: the
//             same script in a bare interpreter on the same inputs, plus the
//             panel and SimConnect calls the module made, replayed as
//             recorded from the running aircraft (frame_floor.h);
//   bare Lua  a bare Lua call with 199 number arguments that returns a
//             fresh 200-entry table, read back entry by entry.
// Rounds time all three side by side, in an order that rotates from round to
// round, and frame / floor and frame / bare Lua are printed as medians of the
// per-round ratios; no bare time is printed, as the machine is usually
// shared. --paired_rounds=N (default 101) and --paired_calls=N (calls of each
// per round, default 500) set their size: many short rounds keep a burst of
// other work on the machine to a few rounds, which the median leaves out.
#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <memory>
#include <string>

#include "bench/frame_floor.h"
#include "bench/keep.h"
#include "bench/paired_ratio.h"

namespace {

constexpr int kArguments = 199;
constexpr int kEntries = 200;
// Frames recorded for the floor: the calls some frames make only now and
// then (every few seconds) come in at their share.
constexpr int kRecordedFrames = 240;

// The Lua side of one exchange, as cheap as it can be.
class BareLuaExchange {
 public:
  BareLuaExchange() : lua_(luaL_newstate(), lua_close) {
    luaL_openlibs(lua_.get());
    luaL_dostring(lua_.get(), "function f(...) return {[0] = 0, ...} end");
    lua_checkstack(lua_.get(), kArguments + 1);
  }

  void run() {
    lua_State* lua = lua_.get();
    lua_settop(lua, 0);
    lua_getfield(lua, LUA_GLOBALSINDEX, "f");
    for (int i = 1; i <= kArguments; ++i) lua_pushnumber(lua, inputs_[i]);
    lua_pcall(lua, kArguments, 1, 0);
    for (int i = 0; i < kEntries; ++i) {
      lua_rawgeti(lua, 1, i);
      outputs_[i] = lua_tonumber(lua, -1);
      lua_pop(lua, 1);
    }
    bench::keep(outputs_);
    inputs_[1] += 1;
  }

 private:
  std::unique_ptr<lua_State, decltype(&lua_close)> lua_;
  double inputs_[kArguments + 1] = {};
  double outputs_[kEntries] = {};
};

// Takes --NAME=N out of the arguments.
long takeOption(int& argc, char** argv, const char* name, long fallback) {
  const std::string option = std::string("--") + name;
  const std::string prefix = option + "=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
    const long value = bench::countArgument(argv[0], option.c_str(), argv[i] + prefix.size());
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return value;
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const long rounds = takeOption(argc, argv, "paired_rounds", 101);
  const long calls = takeOption(argc, argv, "paired_calls", 500);
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s [--paired_rounds=N] [--paired_calls=N]\n", argv[0]);
    return 2;
  }

  auto recorded = frame_floor::recordExampleAircraft(
      {QEV_MODULE_FILE, QEV_EXAMPLE_SCRIPT, QEV_EXAMPLE_PACK}, "qev_frame_bench", kRecordedFrames);
  if (!recorded.aircraft) {
    std::fprintf(stderr, "%s: the example aircraft did not start\n", argv[0]);
    return 1;
  }
  qev_test::ExampleAircraft& aircraft = *recorded.aircraft;
  frame_floor::Floor floor(std::move(recorded.recording), aircraft.host().panelTable(),
                           QEV_EXAMPLE_SCRIPT);
  if (!floor.scriptLoaded()) {
    std::fprintf(stderr, "%s: the floor's interpreter could not run %s\n", argv[0],
                 QEV_EXAMPLE_SCRIPT);
    return 1;
  }
  BareLuaExchange bare;

  const auto times =
      bench::pairedRounds({[&] { aircraft.frames(1); }, [&] { floor.run(); }, [&] { bare.run(); }},
                          static_cast<std::size_t>(calls), static_cast<int>(rounds));
  std::printf(
      "Paired rounds: %ld, each timing %ld frames, %ld floors and %ld bare Lua exchanges\n"
      "  (the floor runs the example script and replays %.0f panel calls and %.1f SimConnect\n"
      "   calls a frame)\n",
      rounds, calls, calls, calls, floor.panelCallsPerFrame(), floor.sendsPerFrame());
  const auto show = [](const char* what, const bench::RatioSummary& ratio, double goal) {
    std::printf("  %-24s median %.2f  (quartiles %.2f .. %.2f; goal <= %.1f)\n", what, ratio.median,
                ratio.lowQuartile, ratio.highQuartile, goal);
  };
  show("frame / floor", bench::pairedRatio(times[0], times[1]), 1.1);
  show("frame / bare Lua", bench::pairedRatio(times[0], times[2]), 1.5);
  return 0;
}
