// What one frame costs: all five gauges of the built 64-bit module, run by the
// stand-in host with the example aircraft's systems script and sound pack,
// next to two floors:
//   bare Lua  a bare Lua call with 199 number arguments that returns a
//             200-entry table, read back entry by entry;
//   floor     that call, plus the SimConnect calls and the panel calls
//             (named and simulation variables, key events) the module makes
//             in a frame, replayed as recorded from the running aircraft: the
//             panel calls into the same host, the SimConnect calls into a
//             stand-in that does nothing.
// After the usual benchmarks, rounds time all three side by side and print
// frame / floor and frame / bare Lua as medians of the per-round ratios.
// --paired_rounds=N (default 101, 0 for none) and --paired_calls=N (calls of
// each per round, default 500) set their size: many short rounds keep a
// burst of other work on the machine to a few rounds, which the median leaves
// out.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/paired_ratio.h"
#include "platform/simconnect/simconnect_host.h"
#include "tests/support/example_aircraft.h"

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
    benchmark::DoNotOptimize(outputs_);
    inputs_[1] += 1;
  }

 private:
  std::unique_ptr<lua_State, decltype(&lua_close)> lua_;
  double inputs_[kArguments + 1] = {};
  double outputs_[kEntries] = {};
};

// One panel call the module made.
struct PanelCall {
  enum Kind { kGet, kSet, kSimVar, kKey } kind;
  std::uint32_t id = 0;  // named variable id, or key event id
  std::int32_t variable = 0, units = 0, index = 0;
  double value = 0;
  std::uint32_t keyValue = 0;
};

// One SimConnect call the module made, with its data block.
struct SimConnectSend {
  std::string function;
  std::vector<std::uint8_t> bytes;
};

struct RecordedFrame {
  std::vector<PanelCall> panel;
  std::vector<SimConnectSend> sends;
};

// The recorder the wrapped panel table reports to while recording.
std::vector<PanelCall>* recording = nullptr;
PANELS original{};

FLOAT64 FSAPI recordGet(ID id) {
  recording->push_back({PanelCall::kGet, id});
  return original.get_named_variable_value(id);
}
void FSAPI recordSet(ID id, FLOAT64 value) {
  PanelCall call{PanelCall::kSet, id};
  call.value = value;
  recording->push_back(call);
  original.set_named_variable_value(id, value);
}
FLOAT64 FSAPI recordSimVar(ENUM variable, ENUM units, SINT32 index) {
  PanelCall call{PanelCall::kSimVar};
  call.variable = variable;
  call.units = units;
  call.index = index;
  recording->push_back(call);
  return original.aircraft_varget(variable, units, index);
}
void FSAPI recordKey(ID eventId, UINT32 value) {
  PanelCall call{PanelCall::kKey, eventId};
  call.keyValue = value;
  recording->push_back(call);
  original.trigger_key_event(eventId, value);
}

// A SimConnect call that does nothing, kept out of line so the call stays.
[[gnu::noinline]] HRESULT doNothing(const char* function, const std::uint8_t* bytes,
                                    std::size_t size) {
  benchmark::DoNotOptimize(function);
  benchmark::DoNotOptimize(bytes);
  benchmark::DoNotOptimize(size);
  return S_OK;
}

// Runs frames of the aircraft with the panel table wrapped and the call
// history kept, one record per frame; then unwraps and drops the history.
std::vector<RecordedFrame> recordFrames(qev_test::ExampleAircraft& aircraft, int count) {
  PANELS& table = aircraft.host().panelTable();
  original = table;
  table.get_named_variable_value = recordGet;
  table.set_named_variable_value = recordSet;
  table.aircraft_varget = recordSimVar;
  table.trigger_key_event = recordKey;
  simconnect_host::keepHistory();
  std::vector<RecordedFrame> frames(count);
  for (RecordedFrame& frame : frames) {
    recording = &frame.panel;
    simconnect_host::clearCalls();
    aircraft.frames(1);
    for (auto& call : simconnect_host::calls())
      frame.sends.push_back({std::move(call.function), std::move(call.bytes)});
  }
  recording = nullptr;
  simconnect_host::keepHistory(false);
  table = original;
  return frames;
}

// The floor: the bare exchange, then one recorded frame's calls replayed.
class Floor {
 public:
  Floor(std::vector<RecordedFrame> frames, const PANELS& panel)
      : frames_(std::move(frames)), panel_(panel) {}

  void run() {
    lua_.run();
    const RecordedFrame& frame = frames_[next_++ % frames_.size()];
    double sum = 0;
    for (const PanelCall& call : frame.panel) {
      switch (call.kind) {
        case PanelCall::kGet: sum += panel_.get_named_variable_value(call.id); break;
        case PanelCall::kSet: panel_.set_named_variable_value(call.id, call.value); break;
        case PanelCall::kSimVar:
          sum += panel_.aircraft_varget(call.variable, call.units, call.index);
          break;
        case PanelCall::kKey: panel_.trigger_key_event(call.id, call.keyValue); break;
      }
    }
    benchmark::DoNotOptimize(sum);
    for (const SimConnectSend& send : frame.sends)
      doNothing(send.function.c_str(), send.bytes.data(), send.bytes.size());
  }

  // Per frame on average: panel calls and SimConnect calls.
  double panelCallsPerFrame() const { return average(&RecordedFrame::panel); }
  double sendsPerFrame() const { return average(&RecordedFrame::sends); }

 private:
  template <typename Member>
  double average(Member member) const {
    double total = 0;
    for (const RecordedFrame& frame : frames_) total += static_cast<double>((frame.*member).size());
    return total / static_cast<double>(frames_.size());
  }

  BareLuaExchange lua_;
  std::vector<RecordedFrame> frames_;
  PANELS panel_;
  std::size_t next_ = 0;
};

qev_test::ExampleFiles exampleFiles() {
  return {QEV_MODULE_FILE, QEV_EXAMPLE_SCRIPT, QEV_EXAMPLE_PACK};
}

// The aircraft every benchmark below shares, made on first use: sound mixes
// on the audio device's own thread, outside the frame, as in the host.
qev_test::ExampleAircraft* sharedAircraft() {
  static auto* aircraft = [] {
    auto* made = new qev_test::ExampleAircraft(exampleFiles(), "qev_frame_bench", true);
    if (!made->started() || !made->engineRunning()) {
      delete made;
      return static_cast<qev_test::ExampleAircraft*>(nullptr);
    }
    return made;
  }();
  return aircraft;
}

Floor* sharedFloor() {
  static Floor* floor = [] {
    qev_test::ExampleAircraft* aircraft = sharedAircraft();
    if (aircraft == nullptr) return static_cast<Floor*>(nullptr);
    auto recorded = recordFrames(*aircraft, kRecordedFrames);
    return new Floor(std::move(recorded), aircraft->host().panelTable());
  }();
  return floor;
}

void bareLuaExchange(benchmark::State& state) {
  BareLuaExchange exchange;
  for (auto _ : state) exchange.run();
}
BENCHMARK(bareLuaExchange);

void floorOfAFrame(benchmark::State& state) {
  Floor* floor = sharedFloor();
  if (floor == nullptr) {
    state.SkipWithError("the example aircraft did not start");
    return;
  }
  for (auto _ : state) floor->run();
  state.counters["panel_calls"] = floor->panelCallsPerFrame();
  state.counters["simconnect_calls"] = floor->sendsPerFrame();
}
BENCHMARK(floorOfAFrame);

void wholeFrameOfAllFiveGauges(benchmark::State& state) {
  qev_test::ExampleAircraft* aircraft = sharedAircraft();
  if (aircraft == nullptr) {
    state.SkipWithError("the example aircraft did not start");
    return;
  }
  for (auto _ : state) aircraft->frames(1);
}
BENCHMARK(wholeFrameOfAllFiveGauges);

// Takes --NAME=N out of the arguments, so the benchmark library does not see it.
long takeOption(int& argc, char** argv, const char* name, long fallback, long least) {
  const std::string option = std::string("--") + name;
  const std::string prefix = option + "=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
    const long value =
        bench::countArgument(argv[0], option.c_str(), argv[i] + prefix.size(), least);
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return value;
  }
  return fallback;
}

void printPairedRatios(int rounds, std::size_t calls) {
  Floor* floor = sharedFloor();
  qev_test::ExampleAircraft* aircraft = sharedAircraft();
  if (floor == nullptr || aircraft == nullptr) return;
  BareLuaExchange bare;
  const auto times = bench::pairedRounds(
      {[&] { aircraft->frames(1); }, [&] { floor->run(); }, [&] { bare.run(); }}, calls, rounds);
  const auto show = [&](const char* what, const bench::RatioSummary& ratio, double goal) {
    std::printf("  %-24s median %.2f  (quartiles %.2f .. %.2f; goal <= %.1f)\n", what, ratio.median,
                ratio.lowQuartile, ratio.highQuartile, goal);
  };
  std::printf(
      "\nPaired rounds: %d, each timing %zu frames, %zu floors and %zu bare Lua exchanges\n"
      "  (median per call: frame %.1f us, floor %.1f us, bare Lua %.1f us;\n"
      "   the floor replays %.0f panel calls and %.1f SimConnect calls a frame)\n",
      rounds, calls, calls, calls, bench::quantile(times[0], 0.5) * 1e6,
      bench::quantile(times[1], 0.5) * 1e6, bench::quantile(times[2], 0.5) * 1e6,
      floor->panelCallsPerFrame(), floor->sendsPerFrame());
  show("frame / floor", bench::pairedRatio(times[0], times[1]), 1.2);
  show("frame / bare Lua", bench::pairedRatio(times[0], times[2]), 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  const long rounds = takeOption(argc, argv, "paired_rounds", 101, 0);
  const long calls = takeOption(argc, argv, "paired_calls", 500, 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (rounds > 0) printPairedRatios(static_cast<int>(rounds), calls);
  return 0;
}
