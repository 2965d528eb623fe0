// What one frame costs: all five gauges of the built 64-bit module, run by the
// stand-in host with the example aircraft's systems script and sound pack,
// next to the floor of any such exchange, a bare Lua call with 199 number
// arguments that returns a 200-entry table. The last line prints the ratio of
// the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <lua.hpp>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/audio_host.h"
#include "simhost/host_identity.h"
#include "simhost/sim_host.h"

namespace {

namespace fs = std::filesystem;

constexpr int kArguments = 199;
constexpr int kEntries = 200;

void bareLuaExchange(benchmark::State& state) {
  std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
  luaL_openlibs(lua.get());
  luaL_dostring(lua.get(), "function f(...) return {[0] = 0, ...} end");
  lua_checkstack(lua.get(), kArguments + 1);
  double inputs[kArguments + 1] = {};
  double outputs[kEntries] = {};
  for (auto _ : state) {
    lua_settop(lua.get(), 0);
    lua_getfield(lua.get(), LUA_GLOBALSINDEX, "f");
    for (int i = 1; i <= kArguments; ++i) lua_pushnumber(lua.get(), inputs[i]);
    lua_pcall(lua.get(), kArguments, 1, 0);
    for (int i = 0; i < kEntries; ++i) {
      lua_rawgeti(lua.get(), 1, i);
      outputs[i] = lua_tonumber(lua.get(), -1);
      lua_pop(lua.get(), 1);
    }
    benchmark::DoNotOptimize(outputs);
    inputs[1] += 1;
  }
}
BENCHMARK(bareLuaExchange);

// A sim root with the example aircraft, its engine started and running.
class ExampleAircraft {
 public:
  ExampleAircraft() : root_(fs::temp_directory_path() / "qev_frame_bench") {
    fs::remove_all(root_);
    fs::create_directories(root_ / "Gauges" / "Ostrane");
    fs::create_directories(root_ / "Qev" / "Velloc");
    fs::create_directories(root_ / "Documents");
    fs::copy_file(QEV_MODULE_FILE, root_ / "Gauges" / "Qev_Ostrane.so");
    fs::copy_file(QEV_EXAMPLE_SCRIPT, root_ / "Gauges" / "Ostrane" / "Ostrane.lua");
    fs::copy_file(QEV_EXAMPLE_PACK, root_ / "Qev" / "Velloc" / "Sounds.pk");
    previous_ = fs::current_path();
    fs::current_path(root_);
    // Sound mixes on the audio device's own thread, outside the frame.
    xaudio2_host::DeviceConfig audio;
    audio.realTime = true;
    xaudio2_host::configure(audio);

    const auto identity = simhost::hostIdentityNamed("p3d4");
    simhost::HostSettings settings;
    settings.module = root_ / "Gauges" / "Qev_Ostrane.so";
    settings.hostExecutable = root_ / identity->executable;
    settings.hostVersion = identity->version;
    settings.documents = root_ / "Documents";
    host_ = std::make_unique<simhost::SimHost>(settings, out_, out_, nullptr);
    std::string error;
    started_ = host_->start(error);
    if (!started_) return;
    host_->setNamedVariable("AircraftID", 3);
    host_->setNamedVariable("Mark", 40);
    host_->runFrames(30);
    host_->setNamedVariable("Battery1Switch", 1);
    host_->setNamedVariable("MixtureRatioLever1Position", 100);
    host_->setNamedVariable("Throttle1Position", 60);
    host_->setSimVar("RECIP ENG LEFT MAGNETO", "Bool", 0, 1);
    host_->setNamedVariable("Eng1_StarterSwitch", 1);
    host_->runFrames(120);
    host_->setNamedVariable("Eng1_StarterSwitch", 0);
    host_->runFrames(60);
  }
  ~ExampleAircraft() {
    host_.reset();
    fs::current_path(previous_);
    fs::remove_all(root_);
  }

  bool started() const { return started_; }
  bool engineRunning() const { return host_->namedVariable("Eng1_RPM") > 1000; }
  void frame() { host_->runFrames(1); }

 private:
  fs::path root_;
  fs::path previous_;
  std::ostringstream out_;
  std::unique_ptr<simhost::SimHost> host_;
  bool started_ = false;
};

void wholeFrameOfAllFiveGauges(benchmark::State& state) {
  ExampleAircraft aircraft;
  if (!aircraft.started() || !aircraft.engineRunning()) {
    state.SkipWithError("the example aircraft did not start");
    return;
  }
  for (auto _ : state) aircraft.frame();
}
BENCHMARK(wholeFrameOfAllFiveGauges);

// The console report, keeping each benchmark's real time per iteration.
class TimeKeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        secondsPerIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  std::map<std::string, double> secondsPerIteration;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimeKeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& times = reporter.secondsPerIteration;
  const auto floor = times.find("bareLuaExchange");
  const auto frame = times.find("wholeFrameOfAllFiveGauges");
  if (floor == times.end() || frame == times.end() || floor->second <= 0) return 0;
  std::printf("whole frame of all five gauges / bare Lua exchange = %.1f\n",
              frame->second / floor->second);
  return 0;
}
