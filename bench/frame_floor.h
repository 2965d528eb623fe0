// The floor of a frame: the work one frame of the example aircraft cannot do
// without, done as cheaply as it can be. That is the aircraft's own script
// run in a bare interpreter on the inputs the module gave it, plus the panel
// calls (named and simulation variables, key events) and the SimConnect calls
// the module made in that frame, replayed as recorded from the running
// aircraft: the panel calls into the same host, the SimConnect calls into a
// stand-in that does nothing. A frame over its floor is then the module's own
// cost over the work it must do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/gauges/gauges.h"
#include "script/script_slots.h"
#include "tests/support/example_aircraft.h"

namespace frame_floor {

using ScriptValues = std::array<double, kScriptValueCount>;

// One panel call the module made, with the value it read or wrote.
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
  // The "lua" gauge's exchange in this frame, when it called the script: the
  // inputs it passed (slot 0 unused), and the values it then wrote to the
  // named outputs, in the order of kScriptOutputSlots.
  bool scriptCalled = false;
  ScriptValues scriptInputs{};
  std::array<double, kScriptOutputSlots.size()> scriptOutputs{};
};

struct Recording {
  // The inputs of every script call before the recorded frames, from the
  // script's start: running them brings a fresh copy of the script to the
  // state the module's copy had when the recorded frames began.
  std::vector<ScriptValues> warmUpInputs;
  std::vector<RecordedFrame> frames;
};

// The example aircraft with its panel calls recorded from its first frame:
// after its start, `recordedFrames` more frames are run and recorded one by
// one. Null when the aircraft does not start or its engine does not run.
struct RecordedAircraft {
  std::unique_ptr<qev_test::ExampleAircraft> aircraft;
  Recording recording;
};
RecordedAircraft recordExampleAircraft(const qev_test::ExampleFiles& files,
                                       const std::string& rootName, int recordedFrames);

// The aircraft's script in an interpreter of its own: the standard libraries,
// a "print" that does nothing and a "Sound" table whose functions do nothing
// ("Create" returns a new number each call), called as the module calls it.
class BareScript {
 public:
  explicit BareScript(const std::filesystem::path& script);
  BareScript(const BareScript&) = delete;
  BareScript& operator=(const BareScript&) = delete;

  // The script ran its top level without an error.
  bool loaded() const { return loaded_; }
  // Calls "ostrane" with inputs[1..199] and reads entries 0 to 199 of the
  // table it returns (0 for a missing entry; all 0 without a table).
  void call(const ScriptValues& inputs, ScriptValues& outputs);

 private:
  std::unique_ptr<lua_State, decltype(&lua_close)> lua_;
  bool loaded_ = false;
};

class Floor {
 public:
  // Brings the script to the recorded frames' state, then replays them in
  // turn, over and over.
  Floor(Recording recording, const PANELS& panel, const std::filesystem::path& script);

  bool scriptLoaded() const { return script_.loaded(); }
  // One frame's floor: the next recorded frame.
  void run();
  // What the script returned in the frame run last.
  const ScriptValues& scriptOutputs() const { return outputs_; }

  // Per frame on average: panel calls and SimConnect calls.
  double panelCallsPerFrame() const;
  double sendsPerFrame() const;

 private:
  std::vector<RecordedFrame> frames_;
  PANELS panel_;
  BareScript script_;
  ScriptValues outputs_{};
  std::size_t next_ = 0;
};

}  // namespace frame_floor
