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
#include "platform/os/path_text.h"
#include "platform/os/program_arguments.h"
#include "simhost/host_identity.h"
#include "simhost/output_place.h"
#include "simhost/scenario_parser.h"
#include "simhost/scenario_runner.h"
#include "simhost/sim_host.h"
#include "simhost/staged_file.h"
#include "simhost/standard_output_bytes.h"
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
      error = "cannot enter the root folder " + qev::os::pathText(folder) + ": " + ec.message();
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
      << "  failed expects: " << failedExpects << '\n'
      << "  failed writes: " << host.failedWrites() << '\n';
}

// The run's outputs: each written beside its place and renamed over it at
// the end, or written in place, or to standard output ("-").
class RunOutputs {
 public:
  // Where each output goes; false, with the message, for one that cannot be
  // written there.
  bool place(const ProgramOptions& options, std::string& error) {
    std::string reason;
    if (options.trace) {
      traceName_ = nameOf(*options.trace);
      tracePlace_ = outputPlace(*options.trace, reason);
      if (!tracePlace_) return fail("trace", traceName_, reason, error);
    }
    if (options.wav) {
      wavName_ = nameOf(*options.wav);
      wavPlace_ = outputPlace(*options.wav, reason);
      if (!wavPlace_) return fail("WAV", wavName_, reason, error);
    }
    return true;
  }

  // Both outputs in one file, or both on standard output, would write over
  // each other.
  bool sameFile() const {
    return tracePlace_ && wavPlace_ && sameOutputFile(*tracePlace_, *wavPlace_);
  }
  // An output on standard output is all that goes there, so a pipe reads
  // nothing else: what the host and the script print goes to the standard
  // error stream instead.
  bool onStandardOutput() const {
    return onStandardOutput(tracePlace_) || onStandardOutput(wavPlace_);
  }

  bool open(std::ostream& standardOutput, const xaudio2_host::DeviceConfig& audio,
            std::string& error) {
    if (tracePlace_) {
      if (onStandardOutput(tracePlace_)) {
        trace_ = &standardOutput;
      } else {
        errno = 0;
        traceFile_.open(fileToWrite(*tracePlace_, traceStage_), std::ios::trunc);
        if (!traceFile_) return fail("trace", traceName_, std::strerror(errno), error);
        trace_ = &traceFile_;
      }
    }
    if (onStandardOutput(wavPlace_)) {
      wav_.emplace(standardOutput, audio.channels, audio.sampleRate);
    } else if (wavPlace_) {
      errno = 0;
      wav_.emplace(fileToWrite(*wavPlace_, wavStage_), audio.channels, audio.sampleRate);
      if (!wav_->ok()) return fail("WAV", wavName_, std::strerror(errno), error);
    }
    return true;
  }

  std::ostream* trace() { return trace_; }
  WavRecording* wav() { return wav_ ? &*wav_ : nullptr; }

  // Completes both outputs and puts the staged ones in place.
  bool commit(std::string& error) {
    std::string reason;
    if (trace_ == &traceFile_) traceFile_.close();
    if (trace_ != nullptr) {
      trace_->flush();
      if (trace_->fail()) return fail("trace", traceName_, "write error", error);
      if (traceStage_ && !traceStage_->commit(reason))
        return fail("trace", traceName_, reason, error);
    }
    if (wav_) {
      if (!wav_->close()) return fail("WAV", wavName_, "write error", error);
      if (wavStage_ && !wavStage_->commit(reason)) return fail("WAV", wavName_, reason, error);
    }
    return true;
  }

 private:
  static fs::path nameOf(const fs::path& given) {
    return namesStandardOutput(given) ? given : fs::absolute(given);
  }
  static bool onStandardOutput(const std::optional<OutputPlace>& place) {
    return place && place->kind == OutputKind::StandardOutput;
  }

  // The place itself, or a temporary file beside it.
  static fs::path fileToWrite(const OutputPlace& place, std::optional<StagedFile>& stage) {
    if (place.kind != OutputKind::Staged) return place.path;
    return stage.emplace(place.path).temporary();
  }

  static bool fail(const char* what, const fs::path& file, const std::string& reason,
                   std::string& error) {
    error = namesStandardOutput(file)
                ? std::string("cannot write the ") + what + " to standard output: " + reason
                : std::string("cannot write the ") + what + " file " + qev::os::pathText(file) +
                      ": " + reason;
    return false;
  }

  fs::path traceName_, wavName_;  // as the messages name them
  std::optional<OutputPlace> tracePlace_, wavPlace_;
  std::optional<StagedFile> traceStage_, wavStage_;
  std::ofstream traceFile_;
  std::ostream* trace_ = nullptr;
  std::optional<WavRecording> wav_;
};

}  // namespace

int runSimHost(const ProgramOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  RunOutputs outputs;
  if (!outputs.place(options, error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  if (outputs.sameFile()) {
    err << "qev-simhost: --trace and --wav "
        << (outputs.onStandardOutput() ? "both name standard output"
                                       : "name the same file " + qev::os::pathText(*options.wav))
        << "\nTry 'qev-simhost --help'.\n";
    return kExitBadInput;
  }
  ParseResult parsed;
  if (options.scenario) parsed = parseScenarioFile(*options.scenario);
  if (!parsed.ok()) {
    for (const auto& message : parsed.errors) err << message << '\n';
    return kExitBadInput;
  }

  // The module's sounds play in step with the simulated frames (the host
  // mixes each frame's share of audio), so a run much faster than real time
  // still sounds as it would; --wav keeps what they mix to.
  xaudio2_host::DeviceConfig audio;
  audio.realTime = false;
  xaudio2_host::configure(audio);
  if (!outputs.open(out, audio, error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  WavRecording* wav = outputs.wav();
  if (wav != nullptr) {
    xaudio2_host::setOutputSink([wav](const float* samples, std::size_t frames, std::uint32_t,
                                      std::uint32_t) { wav->mixed(samples, frames); });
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
  std::ostream& shown = outputs.onStandardOutput() ? err : out;
  if (outputs.onStandardOutput()) settings.console = stderr;

  WorkingDirectory workingDirectory;
  if (!workingDirectory.enter(root, error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  SimHost host(settings, shown, err, outputs.trace());
  if (wav != nullptr) {
    host.setAudioTimeObserver([wav](std::uint64_t frames) { wav->coverTo(frames); });
  }
  if (!host.start(error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  ScenarioRunner runner(host, shown, err);
  runner.run(parsed.scenario);
  host.runFrames(options.frames);
  runner.reportUnknownNames();
  host.finish();
  xaudio2_host::setOutputSink(nullptr);
  const int stoppedBy = stopSignal();
  if (stoppedBy != 0) err << "qev-simhost: stopped by signal " << stoppedBy << '\n';
  printSummary(shown, host, runner.failedExpects());
  if (!outputs.commit(error)) {
    err << "qev-simhost: " << error << '\n';
    return kExitBadInput;
  }
  if (stoppedBy != 0) return kExitStoppedBase + stoppedBy;
  const bool failed = runner.failedExpects() > 0 || host.failedWrites() > 0;
  return failed ? kExitRunFailed : kExitPassed;
}

int simHostMain(int argc, char** argv) {
  std::string error;
  auto options = parseProgramOptions(qev::os::programArguments(argc, argv), error);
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
  if (options->wav && namesStandardOutput(*options->wav)) writeStandardOutputAsBytes();
  stopOnSignals();
  return runSimHost(*options, std::cout, std::cerr);
}

}  // namespace simhost
