// The stand-in host: it loads a gauge module, places its gauges on a panel
// and runs frames on a simulated clock, pumping SimConnect between frames.
// It also carries out what a scenario asks of the host: panel and
// simulation variables, control events, inputs, system events and states,
// client data, weather, clock jumps, lost connections, kill and install.
// Every effect of the module goes to the trace when one is given.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/os/file_trace.h"
#include "platform/os/os.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/gauge_panel.h"
#include "simhost/loaded_module.h"
#include "simhost/panel_host.h"
#include "simhost/sim_clock.h"
#include "simhost/trace_writer.h"

namespace simhost {

struct HostSettings {
  std::filesystem::path module;
  std::vector<std::string> gauges;  // the panel's gauges; empty: all, in the module's order
  unsigned framesPerSecond = 60;
  std::filesystem::path hostExecutable;
  qev::os::FileVersion hostVersion;
  std::optional<std::filesystem::path> documents;  // none: the user's own
  std::string aircraftTitle;
  std::FILE* console = nullptr;  // where the script's prints go; null: standard output
};

class SimHost {
 public:
  // `trace` may be null. Takes over the process's SimConnect stand-in and
  // operating-system settings until destroyed.
  SimHost(const HostSettings& settings, std::ostream& out, std::ostream& err, std::ostream* trace);
  ~SimHost();
  SimHost(const SimHost&) = delete;
  SimHost& operator=(const SimHost&) = delete;

  // Loads the module and places its gauges; false, with the reason in
  // `error`, when the module does not load or lacks a named gauge.
  bool start(std::string& error);
  // Kills the gauges if placed and unloads the module.
  void finish();

  // Stops early, at a frame boundary, once a stop is asked for (stop_signal.h).
  void runFrames(std::uint64_t count);
  void install();
  void kill();

  void setNamedVariable(const std::string& name, double value);
  double namedVariable(const std::string& name) const;
  void setSimVar(const std::string& name, const std::string& units, std::int32_t index,
                 double value);
  void controlEvent(const std::string& name, std::uint32_t data);
  void input(const std::string& definition, bool down);
  // A joystick axis moved to a position of its raw range.
  void moveAxis(const std::string& definition, std::int32_t value);
  void systemEvent(const std::string& name, const std::string& fileName);
  void systemState(const std::string& name, const std::string& text);
  void clientData(const std::string& area, const std::string& text);
  void weather(const std::string& metar);
  void jumpClock(double seconds);
  void setLink(bool up, const std::string& client);
  void setAircraftTitle(const std::string& title) { panelHost_.setAircraftTitle(title); }
  // Another module loaded in the host process, with an exported integer
  // (declared on first mention, its export set on every mention).
  void declareModuleExport(const std::string& file, const std::string& symbol, std::int32_t value);

  std::uint64_t frames() const { return clock_.frames(); }
  const SimClock& clock() const { return clock_; }
  // The gauges placed at start, also after the module is unloaded.
  const std::vector<std::string>& gaugeNames() const { return gaugeNames_; }
  std::size_t namedVariableCount() const { return panelHost_.namedCount(); }
  bool isRegistered(const std::string& name) const { return panelHost_.find(name).has_value(); }
  // State files the module failed to write, so far.
  int failedWrites() const { return failedWrites_; }
  // Whether the name reaches anyone (host_names.h; a simulation variable
  // also when the module looked it up through the panel): what nobody knows
  // reaches no one, as a misspelt name would.
  bool knowsEvent(const std::string& name) const;
  bool knowsSimVar(const std::string& name) const;
  bool knowsSystemEvent(const std::string& name) const;
  bool knowsInput(const std::string& definition) const;
  // Null without a trace.
  TraceWriter* trace() { return trace_ ? &*trace_ : nullptr; }

  // Called after each frame's sound is mixed, with the output frames (at the
  // device's rate) the run has covered since its start, whether or not an
  // audio engine was running to mix them.
  void setAudioTimeObserver(std::function<void(std::uint64_t outputFrames)> observer) {
    onAudioTime_ = std::move(observer);
  }
  // The panel function table the module calls through, for a measuring tool
  // that wraps its entries for a while.
  PANELS& panelTable() { return *panelHost_.table(); }

 private:
  void watchEffects();
  void reportUnusableInput(const simconnect_host::CallRecord& call);
  // Waits for the module's queued file work, then reports the files it read
  // and wrote since the last time, in the order they happened: saves run on
  // the module's own thread, so their reports wait for a point where the
  // host's thread writes nothing else, and always land in the frame (or
  // kill, install) that queued them.
  void reportFileEvents();
  // Lets an audio device that is not real-time mix the time of the frames
  // run so far, to the output frame.
  void playFrameAudio();
  // Ends a line the script left open: what it printed in a frame is shown by
  // the frame's end, not when a later print ends the line, and the host's
  // own lines never run into it.
  void endScriptLine();
  // A line about this frame on `stream`, from any thread.
  void report(std::ostream& stream, const std::string& text);

  HostSettings settings_;
  std::ostream& out_;
  std::ostream& err_;
  std::optional<TraceWriter> trace_;
  SimClock clock_;
  // The frame for lines written from the module's threads.
  std::atomic<std::uint64_t> frame_{0};
  std::mutex reportLock_;
  std::uint64_t audioFrames_ = 0;
  std::function<void(std::uint64_t)> onAudioTime_;
  PanelHost panelHost_;
  std::unique_ptr<LoadedModule> module_;
  std::optional<GaugePanel> panel_;
  std::vector<std::string> gaugeNames_;
  std::mutex fileEventsLock_;
  std::vector<qev::os::FileEvent> fileEvents_;
  int failedWrites_ = 0;
  // "client\ninput" of each refused mapping already reported.
  std::set<std::string> unusableInputsTold_;
  std::atomic<bool> scriptLineOpen_{false};
};

}  // namespace simhost
