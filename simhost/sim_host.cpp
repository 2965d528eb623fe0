#include "simhost/sim_host.h"

#include "platform/audio/audio_host.h"
#include "platform/os/file_trace.h"
#include "platform/os/loaded_modules_control.h"
#include "platform/os/os_control.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/event_effects.h"

namespace simhost {

SimHost::SimHost(const HostSettings& settings, std::ostream& out, std::ostream& err,
                 std::ostream* trace)
    : settings_(settings), out_(out), err_(err), clock_(settings.framesPerSecond) {
  if (trace != nullptr) trace_.emplace(*trace);
  simconnect_host::reset();
  namespace os = qev::os::control;
  os::reset();
  os::setHostExecutable(settings_.hostExecutable, settings_.hostVersion);
  os::setClock([this] { return clock_.wholeSeconds(); });
  os::setDocumentsFolder(settings_.documents);
  panelHost_.setAircraftTitle(settings_.aircraftTitle);
  watchEffects();
}

SimHost::~SimHost() {
  finish();
  simconnect_host::setCallObserver(nullptr);
  simconnect_host::setHostActionObserver(nullptr);
  qev::os::control::setFileEventObserver(nullptr);
  qev::os::control::reset();
}

void SimHost::watchEffects() {
  qev::os::control::setMessageBoxSink([this](const qev::os::control::MessageBoxRecord& box) {
    err_ << "[frame " << frames() << "] message box \"" << box.caption << "\": " << box.text
         << '\n';
    if (trace_) trace_->messageBox(box);
  });
  // Without a trace only the text lines are shown: the stand-in then makes
  // no record of the other calls, which a long run makes every frame.
  simconnect_host::CallFilter wanted;
  if (!trace_) wanted = [](std::string_view function) { return function == "SimConnect_Text"; };
  simconnect_host::setCallObserver(
      [this](const simconnect_host::CallRecord& call) {
        if (trace_) trace_->simConnectCall(call);
        if (call.function != "SimConnect_Text" || call.result < 0) return;
        const std::string text = shownText(call);
        out_ << "[frame " << frames() << "] text: " << text << '\n';
        if (trace_) trace_->textLine(call.client, text);
      },
      std::move(wanted));
  simconnect_host::setHostActionObserver([this](const simconnect_host::HostAction& action) {
    carryOutEvent(panelHost_, action.eventName, action.data);
    if (trace_) trace_->hostAction(action);
  });
  qev::os::control::setFileEventObserver([this](const qev::os::FileEvent& event) {
    out_ << "[frame " << frames() << "] file " << qev::os::fileActionName(event.action) << ": "
         << event.path.string() << " (" << event.bytes << " bytes)\n";
    if (trace_) trace_->file(event);
  });
  panelHost_.setChangeObserver([this](const std::string& name, double value) {
    if (trace_) trace_->namedVariable(name, value);
  });
  panelHost_.setKeyObserver([this](const KeyEvent& key) {
    if (trace_) trace_->keyEvent(key);
  });
}

bool SimHost::start(std::string& error) {
  module_ = LoadedModule::load(settings_.module, *panelHost_.table(), error);
  if (!module_) return false;
  auto gauges = GaugePanel::choose(module_->gauges(), settings_.gauges, error);
  if (!gauges) {
    module_.reset();
    return false;
  }
  panel_.emplace(std::move(*gauges));
  gaugeNames_ = panel_->names();
  install();
  return true;
}

void SimHost::finish() {
  if (panel_ && panel_->placed()) kill();
  panel_.reset();
  module_.reset();
}

void SimHost::runFrames(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) {
    clock_.advanceFrame();
    if (trace_) trace_->setFrame(clock_.frames());
    // What the host sent since the last frame reaches the clients first.
    simconnect_host::advanceFrame(clock_.frameSeconds());
    simconnect_host::pump();
    if (panel_ && panel_->placed()) panel_->update();
    playFrameAudio();
  }
}

void SimHost::playFrameAudio() {
  constexpr std::uint64_t kPassesPerSecond = 100;
  const std::uint64_t due = clock_.frames() * kPassesPerSecond / settings_.framesPerSecond;
  if (due <= audioPasses_) return;
  const std::uint64_t passFrames = xaudio2_host::DeviceConfig{}.sampleRate / kPassesPerSecond;
  xaudio2_host::pump((due - audioPasses_) * passFrames);
  audioPasses_ = due;
}

void SimHost::install() {
  if (panel_) panel_->install();
}

void SimHost::kill() {
  if (panel_) panel_->kill();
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

void SimHost::systemEvent(const std::string& name, const std::string& fileName) {
  simconnect_host::sendSystemEvent(name, fileName);
}

void SimHost::systemState(const std::string& name, const std::string& text) {
  simconnect_host::setSystemState(name, text);
}

// The text and its terminating NUL, as a path or name is published.
void SimHost::clientData(const std::string& area, const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  simconnect_host::sendClientData(area, bytes);
}

void SimHost::weather(const std::string& metar) { simconnect_host::sendWeatherObservation(metar); }

void SimHost::jumpClock(double seconds) { clock_.jump(seconds); }

void SimHost::setLink(bool up, const std::string& client) {
  simconnect_host::setLinkUp(up, client);
}

// The module lies in the host's folder, like the host's other add-ons.
void SimHost::declareModuleExport(const std::string& file, const std::string& symbol,
                                  std::int32_t value) {
  namespace os = qev::os::control;
  if (!os::setModuleExport(file, symbol, value))
    os::declareLoadedModule(file, settings_.hostExecutable.parent_path() / file, {{symbol, value}});
}

}  // namespace simhost
