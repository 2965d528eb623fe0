#include "simhost/sim_host.h"

#include "platform/audio/audio_host.h"
#include "platform/os/console_output.h"
#include "platform/os/file_trace.h"
#include "platform/os/loaded_modules_control.h"
#include "platform/os/os_control.h"
#include "platform/os/path_text.h"
#include "platform/os/sound_trace.h"
#include "platform/os/work_queue.h"
#include "platform/simconnect/input_definition.h"
#include "platform/simconnect/simconnect_host.h"
#include "platform/simconnect/text_match.h"
#include "simhost/event_effects.h"
#include "simhost/host_names.h"
#include "simhost/saved_flight_folder.h"
#include "simhost/stop_signal.h"

namespace simhost {
namespace {

constexpr std::string_view kMapInputFunction = "SimConnect_MapInputEventToClientEvent";

}  // namespace

SimHost::SimHost(const HostSettings& settings, std::ostream& out, std::ostream& err,
                 std::ostream* trace)
    : settings_(settings), out_(out), err_(err), clock_(settings.framesPerSecond) {
  // `trace_` stays empty when `trace` is null, and the observers below test it before writing to
  // it.
  if (trace != nullptr) trace_.emplace(*trace);
  simconnect_host::reset();
  namespace os = qev::os::control;
  os::reset();
  os::setHostExecutable(settings_.hostExecutable, settings_.hostVersion);
  // The callback captures `this`, so the module reads `clock_` live: whole seconds from SimClock's
  // fixed start, moved on by frames and jumps.
  os::setClock([this] { return clock_.wholeSeconds(); });
  os::setDocumentsFolder(settings_.documents);
  os::setConsoleStream(settings_.console);
  panelHost_.setAircraftTitle(settings_.aircraftTitle);
  // This has to run after `trace_` is set, because it picks the call filter and the panel
  // observers by whether a trace exists.
  watchEffects();
}

SimHost::~SimHost() {
  // `finish` runs while the observers are still set, so the last kill and file reports are made;
  // only then are the observers cleared, since their lambdas capture `this`.
  finish();
  simconnect_host::setCallObserver(nullptr);
  simconnect_host::setHostActionObserver(nullptr);
  qev::os::control::setFileEventObserver(nullptr);
  qev::os::control::setSoundEventObserver(nullptr);
  qev::os::control::setConsoleObserver(nullptr);
  qev::os::control::setConsoleStream(nullptr);
  qev::os::control::reset();
}

void SimHost::report(std::ostream& stream, const std::string& text) {
  // The lock keeps lines from different threads whole. `frame_` is atomic, so the prefix is the
  // latest frame `runFrames` began.
  std::lock_guard guard(reportLock_);
  stream << "[frame " << frame_.load() << "] " << text << '\n';
}

void SimHost::watchEffects() {
  qev::os::control::setMessageBoxSink([this](const qev::os::control::MessageBoxRecord& box) {
    report(err_, "message box \"" + box.caption + "\": " + box.text);
    if (trace_) trace_->messageBox(box);
  });
  // Without a trace only the text lines and the input mappings are watched:
  // the stand-in then makes no record of the other calls, which a long run
  // makes every frame.
  simconnect_host::CallFilter wanted;
  // A filter is set only when there is no trace, and it names just the two functions this observer
  // acts on.
  if (!trace_) {
    wanted = [](std::string_view function) {
      return function == "SimConnect_Text" || function == kMapInputFunction;
    };
  }
  simconnect_host::setCallObserver(
      [this](const simconnect_host::CallRecord& call) {
        if (trace_) trace_->simConnectCall(call);
        if (call.function == kMapInputFunction) reportUnusableInput(call);
        // A call with a negative result returns here, so its text is never shown.
        if (call.function != "SimConnect_Text" || call.result < 0) return;
        const std::string text = shownText(call);
        report(out_, "text: " + text);
        if (trace_) trace_->textLine(call.client, text);
      },
      std::move(wanted));
  simconnect_host::setHostActionObserver([this](const simconnect_host::HostAction& action) {
    // An event the host carries out itself acts on the panel before the trace records it.
    carryOutEvent(panelHost_, action.eventName, action.data);
    if (trace_) trace_->hostAction(action);
  });
  // State files may be written on the store's own thread.
  qev::os::control::setFileEventObserver([this](const qev::os::FileEvent& event) {
    std::lock_guard guard(fileEventsLock_);
    // The event is only buffered here; reportFileEvents prints it later from the host's thread.
    fileEvents_.push_back(event);
  });
  qev::os::control::setSoundEventObserver([this](const qev::os::SoundEvent& event) {
    if (trace_) trace_->sound(event);
  });
  qev::os::control::setConsoleObserver([this](std::string_view text) {
    // An empty write leaves the flag as it was; endScriptLine reads the flag to add the missing
    // newline.
    if (!text.empty()) scriptLineOpen_ = text.back() != '\n';
    if (trace_) trace_->scriptOutput(text);
  });
  // Only the trace watches the panel: without one a write or key event
  // calls nothing.
  if (trace_) {
    panelHost_.setChangeObserver(
        [this](const std::string& name, double value) { trace_->namedVariable(name, value); });
    panelHost_.setKeyObserver([this](const KeyEvent& key) { trace_->keyEvent(key); });
  }
}

// A mapping the host refused because no keyboard or joystick sends its
// input: the client's binding would never fire, and its module is not told.
// Said once for each client and input, as a client maps again on a restart
// or reload.
void SimHost::reportUnusableInput(const simconnect_host::CallRecord& call) {
  constexpr std::size_t kDefinitionArg = 1;
  // Argument 1 of the mapping call is the input definition. A mapping that succeeded, or a record
  // without that argument, returns at once.
  if (call.result >= 0 || call.args.size() <= kDefinitionArg) return;
  const std::string& definition = call.args[kDefinitionArg];
  const auto check = simconnect_input::checkInputDefinition(definition);
  // An empty fault leaves nothing to say about the definition, so nothing is reported.
  if (check.fault.empty()) return;
  // The key joins client and definition with a newline. `insert` fails on a repeat, so the same
  // client mapping the same definition again after a reload is reported only once.
  if (!unusableInputsTold_.insert(call.client + '\n' + definition).second) return;
  report(err_, "the client \"" + call.client + "\" mapped the input \"" + definition +
                   "\", which no keyboard or joystick has (" + check.fault +
                   "); the host binds nothing to it");
}

void SimHost::reportFileEvents() {
  // Draining the queue first lets saves still pending on the module's thread land in this batch.
  qev::os::control::waitForQueuedWork();
  std::vector<qev::os::FileEvent> events;
  {
    std::lock_guard guard(fileEventsLock_);
    // The swap takes the whole batch and leaves `fileEvents_` empty for the writer, so the
    // reporting below runs without holding the lock.
    events.swap(fileEvents_);
  }
  for (const auto& event : events) {
    const std::string action = qev::os::fileActionName(event.action);
    if (event.action == qev::os::FileAction::WriteFailed) {
      // runSimHost fails the run when this count is above zero.
      ++failedWrites_;
      report(err_, "file " + action + ": " + qev::os::pathText(event.path) + ": " +
                       (event.reason.empty() ? "unknown reason" : event.reason));
    } else {
      report(out_, "file " + action + ": " + qev::os::pathText(event.path) + " (" +
                       std::to_string(event.bytes) + " bytes)");
    }
    if (trace_) trace_->file(event);
  }
}

bool SimHost::start(std::string& error) {
  // The module is loaded against the panel's function table, so its panel calls reach
  // `panelHost_`.
  module_ = LoadedModule::load(settings_.module, *panelHost_.table(), error);
  if (!module_) return false;
  auto gauges = GaugePanel::choose(module_->gauges(), settings_.gauges, error);
  if (!gauges) {
    // When a named gauge is missing, the module is unloaded again and `panel_` stays empty.
    module_.reset();
    return false;
  }
  panel_.emplace(std::move(*gauges));
  // The names are copied so that gaugeNames() still answers after `finish` resets `panel_`.
  gaugeNames_ = panel_->names();
  install();
  return true;
}

void SimHost::finish() {
  // A second `finish`, such as the destructor's, finds `panel_` empty and kills nothing.
  if (panel_ && panel_->placed()) kill();
  panel_.reset();
  module_.reset();
  // File events are reported after the unload, so writes made while the module shut down still
  // appear.
  reportFileEvents();
  endScriptLine();
}

void SimHost::endScriptLine() {
  if (scriptLineOpen_) qev::os::writeConsole("\n");
}

void SimHost::runFrames(std::uint64_t count) {
  // The stop is checked before each frame, so the loop can end between frames before `count` is
  // reached.
  for (std::uint64_t i = 0; i < count && stopSignal() == 0; ++i) {
    clock_.advanceFrame();
    frame_ = clock_.frames();
    if (trace_) trace_->setFrame(clock_.frames());
    // What the host sent since the last frame reaches the clients first.
    simconnect_host::advanceFrame(clock_.frameSeconds());
    simconnect_host::pump();
    // Gauges update only while placed: after a `kill`, frames still pump SimConnect and audio.
    if (panel_ && panel_->placed()) panel_->update();
    // The script's open line is closed before the file reports, so a report never runs into the
    // script's text.
    endScriptLine();
    reportFileEvents();
    playFrameAudio();
  }
}

// Counted from the run's start, so the output keeps step with the simulated
// time exactly, whatever the frame rate.
void SimHost::playFrameAudio() {
  const std::uint64_t rate = xaudio2_host::DeviceConfig{}.sampleRate;
  // This is the output frames covered since the start, not this frame's share. At a rate of 48000
  // and 60 fps, frame 3 gives 3 * 48000 / 60 = 2400. Any remainder lost to integer division is
  // made up on a later frame, because `due` is worked out again from the start each time.
  const std::uint64_t due = clock_.frames() * rate / settings_.framesPerSecond;
  // Only the increase is mixed; `audioFrames_` holds what the earlier frames already covered.
  if (due > audioFrames_) xaudio2_host::pump(due - audioFrames_);
  audioFrames_ = due;
  // The module's sound worker takes up what the mixing reported (buffers
  // played out, sounds ended) before the next frame, as it keeps up with a
  // real device.
  qev::os::control::waitForQueuedWork();
  if (onAudioTime_) onAudioTime_(due);
}

void SimHost::install() {
  // Before a successful `start` there is no panel, so only the script line and the file reports
  // are handled.
  if (panel_) panel_->install();
  endScriptLine();
  reportFileEvents();
}

void SimHost::kill() {
  if (panel_) panel_->kill();
  endScriptLine();
  reportFileEvents();
}

void SimHost::setNamedVariable(const std::string& name, double value) {
  panelHost_.set(name, value);
}

double SimHost::namedVariable(const std::string& name) const { return panelHost_.get(name); }

void SimHost::setSimVar(const std::string& name, const std::string& units, std::int32_t index,
                        double value) {
  panelHost_.setSimVar(name, units, index, value);
}

void SimHost::controlEvent(const std::string& name, std::uint32_t data) {
  simconnect_host::sendControlEvent(name, data);
}

void SimHost::input(const std::string& definition, bool down) {
  simconnect_host::sendInput(definition, down);
}

void SimHost::moveAxis(const std::string& definition, std::int32_t value) {
  simconnect_host::moveAxis(definition, value);
}

void SimHost::systemEvent(const std::string& name, const std::string& fileName) {
  std::string error;
  // A FlightSaved event with a file name first creates that flight's folder. A failure to create
  // it is reported, but the event is sent anyway.
  if (simconnect_standin::equalsIgnoringCase(name, "FlightSaved") && !fileName.empty() &&
      !makeSavedFlightFolder(fileName, error))
    report(err_, error);
  simconnect_host::sendSystemEvent(name, fileName);
}

void SimHost::systemState(const std::string& name, const std::string& text) {
  simconnect_host::setSystemState(name, text);
}

// The text and its terminating NUL, as a path or name is published.
void SimHost::clientData(const std::string& area, const std::string& text) {
  // For example, "abc" becomes four bytes, the last of them 0.
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  simconnect_host::sendClientData(area, bytes);
}

void SimHost::weather(const std::string& metar) { simconnect_host::sendWeatherObservation(metar); }

void SimHost::jumpClock(double seconds) { clock_.jump(seconds); }

void SimHost::setLink(bool up, const std::string& client) {
  simconnect_host::setLinkUp(up, client);
}

bool SimHost::knowsEvent(const std::string& name) const {
  return eventKnown(name, simconnect_host::clients());
}

bool SimHost::knowsSimVar(const std::string& name) const {
  // A simulation variable counts as known when the module looked it up through the panel or when a
  // client knows it.
  return panelHost_.simVarLookedUp(name) || simVarKnown(name, simconnect_host::clients());
}

bool SimHost::knowsSystemEvent(const std::string& name) const {
  return systemEventKnown(name, simconnect_host::clients());
}

bool SimHost::knowsInput(const std::string& definition) const {
  return inputKnown(definition, simconnect_host::clients());
}

// The module lies in the host's folder, like the host's other add-ons.
void SimHost::declareModuleExport(const std::string& file, const std::string& symbol,
                                  std::int32_t value) {
  namespace os = qev::os::control;
  // When setting the export fails, the module is declared beside the host executable with this
  // single export.
  if (!os::setModuleExport(file, symbol, value))
    os::declareLoadedModule(file, settings_.hostExecutable.parent_path() / file, {{symbol, value}});
}

}  // namespace simhost
