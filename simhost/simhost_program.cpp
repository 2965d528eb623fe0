#include "simhost/simhost_program.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/audio/audio_host.h"
#include "platform/audio/wav_writer.h"
#include "platform/gauges/module_file.h"
#include "simhost/host_identity.h"
#include "simhost/scenario_parser.h"
#include "simhost/scenario_runner.h"
#include "simhost/sim_host.h"

namespace simhost {
namespace {

namespace fs = std::filesystem;

// The host works in its own folder; the caller's is restored afterwards.
class WorkingDirectory {
 public:
  bool enter(const fs::path& folder, std::string& error) {
    std::error_code ec;
    previous_ = fs::current_path();
    fs::current_path(folder, ec);
    if (ec) {
      previous_.clear();
      error = "cannot enter the root folder " + folder.string() + ": " + ec.message();
      return false;
    }
    return true;
  }
  ~WorkingDirectory() {
    std::error_code ec;
    if (!previous_.empty()) fs::current_path(previous_, ec);
  }

 private:
  fs::path previous_;
};

void printSummary(std::ostream& out, const SimHost& host, int failedExpects) {
  std::string gauges;
  for (const auto& name : host.gaugeNames()) gauges += (gauges.empty() ? "" : ", ") + name;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", host.clock().elapsedSeconds());
  out << "summary:\n"
      << "  gauges placed: " << host.gaugeNames().size() << " (" << gauges << ")\n"
      << "  frames run: " << host.frames() << " (" << seconds << " simulated seconds)\n"
      << "  named variables registered: " << host.namedVariableCount() << '\n'
      << "  failed expects: " << failedExpects << '\n';
}

}  // namespace

int runSimHost(const ProgramOptions& options, std::ostream& out, std::ostream& err) {
  ParseResult parsed;
  if (options.scenario) parsed = parseScenarioFile(*options.scenario);
  if (!parsed.ok()) {
    for (const auto& error : parsed.errors) err << error << '\n';
    return kExitBadInput;
  }
  std::ofstream trace;
  if (options.trace) {
    trace.open(*options.trace, std::ios::trunc);
    if (!trace) {
      err << "qev-simhost: cannot write the trace file " << options.trace->string() << '\n';
      return kExitBadInput;
    }
  }

  // The module's sounds play in step with the simulated frames (the host
  // mixes each frame's share of audio), so a run much faster than real time
  // still sounds as it would; --wav keeps what they mix to.
  std::optional<xaudio2_host::WavWriter> wav;
  xaudio2_host::DeviceConfig audio;
  audio.realTime = false;
  xaudio2_host::configure(audio);
  if (options.wav) {
    wav.emplace(*options.wav, audio.channels, audio.sampleRate);
    if (!wav->ok()) {
      err << "qev-simhost: cannot write the WAV file " << options.wav->string() << '\n';
      return kExitBadInput;
    }
    xaudio2_host::setOutputSink([&wav](const float* samples, std::size_t frames, std::uint32_t,
                                       std::uint32_t) { wav->write(samples, frames); });
  }
  struct SinkRelease {
    ~SinkRelease() { xaudio2_host::setOutputSink(nullptr); }
  } sinkRelease;

  // Paths on the command line are the caller's; the module's default is the root's.
  const fs::path root = fs::absolute(options.root.value_or(fs::current_path()));
  const auto identity = hostIdentityNamed(options.host);
  HostSettings settings;
  settings.module =
      options.module ? fs::absolute(*options.module) : root / "Gauges" / QEV_GAUGE_MODULE_FILE;
  settings.gauges = options.gauges;
  settings.framesPerSecond = options.framesPerSecond;
  settings.hostExecutable = root / identity->executable;
  settings.hostVersion = identity->version;
  if (options.documents) settings.documents = fs::absolute(*options.documents);
  settings.aircraftTitle = options.title;

  std::string error;
  WorkingDirectory workingDirectory;
  if (!workingDirectory.enter(root, error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  SimHost host(settings, out, err, options.trace ? &trace : nullptr);
  if (!host.start(error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  ScenarioRunner runner(host, out, err);
  runner.run(parsed.scenario);
  host.runFrames(options.frames);
  host.finish();
  printSummary(out, host, runner.failedExpects());
  return runner.failedExpects() > 0 ? kExitExpectFailed : kExitPassed;
}

int simHostMain(int argc, char** argv) {
  std::string error;
  auto options = parseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "qev-simhost: " << error << '\n' << programUsage();
    return kExitBadInput;
  }
  if (options->help) {
    std::cout << programUsage();
    return kExitPassed;
  }
  return runSimHost(*options, std::cout, std::cerr);
}

}  // namespace simhost
