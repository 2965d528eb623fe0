#include "simhost/simhost_program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_host.h"
#include "platform/gauges/module_file.h"
#include "simhost/host_identity.h"
#include "simhost/scenario_parser.h"
#include "simhost/scenario_runner.h"
#include "simhost/sim_host.h"
#include "simhost/staged_file.h"
#include "simhost/stop_signal.h"
#include "simhost/wav_recording.h"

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

// Opens the run's outputs, as temporary files beside their places; false,
// with the message, when one cannot be written.
struct RunOutputs {
  std::optional<StagedFile> traceFile;
  std::ofstream trace;
  std::optional<StagedFile> wavFile;
  std::optional<WavRecording> wav;

  bool open(const ProgramOptions& options, const xaudio2_host::DeviceConfig& audio,
            std::string& error) {
    if (options.trace) {
      traceFile.emplace(fs::absolute(*options.trace));
      errno = 0;
      trace.open(traceFile->temporary(), std::ios::trunc);
      if (!trace) return fail("trace", traceFile->target(), std::strerror(errno), error);
    }
    if (options.wav) {
      wavFile.emplace(fs::absolute(*options.wav));
      errno = 0;
      wav.emplace(wavFile->temporary(), audio.channels, audio.sampleRate);
      if (!wav->ok()) return fail("WAV", wavFile->target(), std::strerror(errno), error);
    }
    return true;
  }

  // Completes both files and puts them in place.
  bool commit(std::string& error) {
    std::string reason;
    if (traceFile) {
      trace.close();
      if (trace.fail()) return fail("trace", traceFile->target(), "write error", error);
      if (!traceFile->commit(reason)) return fail("trace", traceFile->target(), reason, error);
    }
    if (wavFile) {
      if (!wav->close()) return fail("WAV", wavFile->target(), "write error", error);
      if (!wavFile->commit(reason)) return fail("WAV", wavFile->target(), reason, error);
    }
    return true;
  }

  static bool fail(const char* what, const fs::path& file, const std::string& reason,
                   std::string& error) {
    error = std::string("cannot write the ") + what + " file " + file.string() + ": " + reason;
    return false;
  }
};

}  // namespace

int runSimHost(const ProgramOptions& options, std::ostream& out, std::ostream& err) {
  ParseResult parsed;
  if (options.scenario) parsed = parseScenarioFile(*options.scenario);
  if (!parsed.ok()) {
    for (const auto& error : parsed.errors) err << error << '\n';
    return kExitBadInput;
  }

  // The module's sounds play in step with the simulated frames (the host
  // mixes each frame's share of audio), so a run much faster than real time
  // still sounds as it would; --wav keeps what they mix to.
  xaudio2_host::DeviceConfig audio;
  audio.realTime = false;
  xaudio2_host::configure(audio);
  std::string error;
  RunOutputs outputs;
  if (!outputs.open(options, audio, error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  if (outputs.wav) {
    xaudio2_host::setOutputSink([&outputs](const float* samples, std::size_t frames, std::uint32_t,
                                           std::uint32_t) { outputs.wav->mixed(samples, frames); });
  }
  struct SinkRelease {
    ~SinkRelease() { xaudio2_host::setOutputSink(nullptr); }
  } sinkRelease;

  // Paths on the command line are the caller's; the module's default is the
  // root's, and so is the Documents folder's: a run never writes into the
  // user's own Documents unless told to.
  const fs::path root = fs::absolute(options.root.value_or(fs::current_path()));
  const auto identity = hostIdentityNamed(options.host);
  HostSettings settings;
  settings.module =
      options.module ? fs::absolute(*options.module) : root / "Gauges" / QEV_GAUGE_MODULE_FILE;
  settings.gauges = options.gauges;
  settings.framesPerSecond = options.framesPerSecond;
  settings.hostExecutable = root / identity->executable;
  settings.hostVersion = identity->version;
  settings.documents = options.documents ? fs::absolute(*options.documents) : root / "Documents";
  settings.aircraftTitle = options.title;

  WorkingDirectory workingDirectory;
  if (!workingDirectory.enter(root, error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  SimHost host(settings, out, err, outputs.traceFile ? &outputs.trace : nullptr);
  if (outputs.wav) {
    host.setAudioTimeObserver([&outputs](std::uint64_t frames) { outputs.wav->coverTo(frames); });
  }
  if (!host.start(error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  ScenarioRunner runner(host, out, err);
  runner.run(parsed.scenario);
  host.runFrames(options.frames);
  host.finish();
  xaudio2_host::setOutputSink(nullptr);
  const int stoppedBy = stopSignal();
  if (stoppedBy != 0) err << "qev-simhost: stopped by signal " << stoppedBy << '\n';
  printSummary(out, host, runner.failedExpects());
  if (!outputs.commit(error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  if (stoppedBy != 0) return kExitStoppedBase + stoppedBy;
  return runner.failedExpects() > 0 ? kExitExpectFailed : kExitPassed;
}

int simHostMain(int argc, char** argv) {
  std::string error;
  auto options = parseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "qev-simhost: " << error << "\nTry 'qev-simhost --help'.\n";
    return kExitBadInput;
  }
  if (options->help) {
    std::cout << programUsage();
    return kExitPassed;
  }
  if (options->version) {
    std::cout << programVersion() << '\n';
    return kExitPassed;
  }
  stopOnSignals();
  return runSimHost(*options, std::cout, std::cerr);
}

}  // namespace simhost
