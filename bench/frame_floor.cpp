#include "bench/frame_floor.h"

#include <algorithm>
#include <utility>

#include "bench/keep.h"
#include "platform/simconnect/simconnect_host.h"

namespace frame_floor {

namespace {

using bench::keep;

// The panel calls of the wrapped table go here while it is wrapped; the
// table's entries are plain functions, so the recorder is reached through
// this one pointer.
class PanelRecorder;
PanelRecorder* activeRecorder = nullptr;

// Wraps a panel table's reads and writes, passing each call on and keeping
// it with its value, until destroyed.
class PanelRecorder {
 public:
  explicit PanelRecorder(PANELS& table) : table_(table), original_(table) {
    activeRecorder = this;
    table.get_named_variable_value = get;
    table.set_named_variable_value = set;
    table.aircraft_varget = simVar;
    table.trigger_key_event = key;
  }
  ~PanelRecorder() {
    table_ = original_;
    activeRecorder = nullptr;
  }
  PanelRecorder(const PanelRecorder&) = delete;
  PanelRecorder& operator=(const PanelRecorder&) = delete;

  std::vector<PanelCall> take() { return std::exchange(calls_, {}); }
  const PANELS& original() const { return original_; }

 private:
  static FLOAT64 FSAPI get(ID id) {
    const double value = activeRecorder->original_.get_named_variable_value(id);
    activeRecorder->calls_.push_back({PanelCall::kGet, id, 0, 0, 0, value});
    return value;
  }
  static void FSAPI set(ID id, FLOAT64 value) {
    activeRecorder->calls_.push_back({PanelCall::kSet, id, 0, 0, 0, value});
    activeRecorder->original_.set_named_variable_value(id, value);
  }
  static FLOAT64 FSAPI simVar(ENUM variable, ENUM units, SINT32 index) {
    const double value = activeRecorder->original_.aircraft_varget(variable, units, index);
    activeRecorder->calls_.push_back({PanelCall::kSimVar, 0, variable, units, index, value});
    return value;
  }
  static void FSAPI key(ID eventId, UINT32 value) {
    PanelCall call{PanelCall::kKey, eventId};
    call.keyValue = value;
    activeRecorder->calls_.push_back(call);
    activeRecorder->original_.trigger_key_event(eventId, value);
  }

  PANELS& table_;
  PANELS original_;
  std::vector<PanelCall> calls_;
};

// The "lua" gauge's exchange as it shows in the panel calls: a read of every
// input slot in slot order, then, after the script, a write of every named
// output in entry order. The ids are the host's, asked for by name.
class ExchangeSignature {
 public:
  explicit ExchangeSignature(const PANELS& panel) {
    for (const ScriptInputSlot& slot : kScriptInputSlots) {
      PanelCall read{slot.isSimVar() ? PanelCall::kSimVar : PanelCall::kGet};
      if (slot.isSimVar()) {
        read.variable = panel.get_aircraft_var_enum(slot.name);
        read.units = panel.get_units_enum(slot.units);
      } else {
        read.id = panel.register_named_variable(slot.name);
      }
      reads_.push_back(read);
    }
    for (const ScriptOutputSlot& slot : kScriptOutputSlots)
      writes_.push_back({PanelCall::kSet, panel.register_named_variable(slot.name)});
  }

  // The position of the next run of `pattern` in calls from `from` on;
  // calls.size() when there is none.
  static std::size_t find(const std::vector<PanelCall>& calls, std::size_t from,
                          const std::vector<PanelCall>& pattern) {
    const auto same = [](const PanelCall& call, const PanelCall& expected) {
      return call.kind == expected.kind && call.id == expected.id &&
             call.variable == expected.variable && call.units == expected.units &&
             call.index == expected.index;
    };
    const auto at = std::search(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(),
                                pattern.begin(), pattern.end(), same);
    return static_cast<std::size_t>(at - calls.begin());
  }

  // Every script call's inputs among `calls`, in order.
  std::vector<ScriptValues> allInputs(const std::vector<PanelCall>& calls) const {
    std::vector<ScriptValues> found;
    for (std::size_t at = find(calls, 0, reads_); at < calls.size();
         at = find(calls, at + reads_.size(), reads_))
      found.push_back(inputsAt(calls, at));
    return found;
  }

  // The frame's exchange, when its calls hold one.
  void readFrame(RecordedFrame& frame) const {
    const std::size_t reads = find(frame.panel, 0, reads_);
    if (reads == frame.panel.size()) return;
    const std::size_t writes = find(frame.panel, reads + reads_.size(), writes_);
    if (writes == frame.panel.size()) return;
    frame.scriptCalled = true;
    frame.scriptInputs = inputsAt(frame.panel, reads);
    for (std::size_t i = 0; i < writes_.size(); ++i)
      frame.scriptOutputs[i] = frame.panel[writes + i].value;
  }

 private:
  ScriptValues inputsAt(const std::vector<PanelCall>& calls, std::size_t at) const {
    ScriptValues inputs{};
    for (std::size_t i = 0; i < kScriptInputSlots.size(); ++i)
      inputs[static_cast<std::size_t>(kScriptInputSlots[i].slot)] = calls[at + i].value;
    return inputs;
  }

  std::vector<PanelCall> reads_;
  std::vector<PanelCall> writes_;
};

// A SimConnect call that does nothing, kept out of line so the call stays.
[[gnu::noinline]] HRESULT doNothing(const char* function, const std::uint8_t* bytes,
                                    std::size_t size) {
  keep(function);
  keep(bytes);
  keep(size);
  return S_OK;
}

// The script's "print" and every "Sound" function but "Create".
int doNothingInLua(lua_State*) { return 0; }

int createSound(lua_State* lua) {
  static double nextSound = 1;
  lua_pushnumber(lua, nextSound++);
  return 1;
}

// Sound.NAME for a NAME not yet looked up: a function that does nothing,
// stored in the table, so later look-ups find it without this call.
int soundFunctionNamed(lua_State* lua) {
  lua_pushcfunction(lua, doNothingInLua);
  lua_pushvalue(lua, 2);
  lua_pushvalue(lua, -2);
  lua_rawset(lua, 1);
  return 1;
}

void registerSoundTable(lua_State* lua) {
  lua_newtable(lua);
  lua_pushcfunction(lua, createSound);
  lua_setfield(lua, -2, "Create");
  lua_newtable(lua);
  lua_pushcfunction(lua, soundFunctionNamed);
  lua_setfield(lua, -2, "__index");
  lua_setmetatable(lua, -2);
  lua_setfield(lua, LUA_GLOBALSINDEX, "Sound");
}

}  // namespace

RecordedAircraft recordExampleAircraft(const qev_test::ExampleFiles& files,
                                       const std::string& rootName, int recordedFrames) {
  RecordedAircraft result;
  std::unique_ptr<PanelRecorder> recorder;
  auto aircraft = std::make_unique<qev_test::ExampleAircraft>(
      files, rootName, true, [&](simhost::SimHost& host) {
        recorder = std::make_unique<PanelRecorder>(host.panelTable());
      });
  if (!aircraft->started() || !aircraft->engineRunning()) {
    recorder.reset();  // gives the host its table back while the host is there
    return result;
  }

  const ExchangeSignature exchange(recorder->original());
  result.recording.warmUpInputs = exchange.allInputs(recorder->take());
  simconnect_host::keepHistory();
  result.recording.frames.resize(static_cast<std::size_t>(recordedFrames));
  for (RecordedFrame& frame : result.recording.frames) {
    simconnect_host::clearCalls();
    aircraft->frames(1);
    frame.panel = recorder->take();
    for (auto& call : simconnect_host::calls())
      frame.sends.push_back({std::move(call.function), std::move(call.bytes)});
    exchange.readFrame(frame);
  }
  simconnect_host::keepHistory(false);
  recorder.reset();
  result.aircraft = std::move(aircraft);
  return result;
}

BareScript::BareScript(const std::filesystem::path& script) : lua_(luaL_newstate(), lua_close) {
  lua_State* lua = lua_.get();
  luaL_openlibs(lua);
  lua_pushcfunction(lua, doNothingInLua);
  lua_setfield(lua, LUA_GLOBALSINDEX, "print");
  registerSoundTable(lua);
  loaded_ = luaL_dofile(lua, script.c_str()) == 0;
  lua_settop(lua, 0);
}

void BareScript::call(const ScriptValues& inputs, ScriptValues& outputs) {
  lua_State* lua = lua_.get();
  lua_settop(lua, 0);
  // A collection may have shrunk the stack since the last call.
  lua_checkstack(lua, kScriptValueCount);
  lua_getfield(lua, LUA_GLOBALSINDEX, "ostrane");
  for (int i = 1; i < kScriptValueCount; ++i)
    lua_pushnumber(lua, inputs[static_cast<std::size_t>(i)]);
  outputs.fill(0);
  if (lua_pcall(lua, kScriptValueCount - 1, 1, 0) != 0 || !lua_istable(lua, 1)) return;
  // One pass over the entries the table holds: the outputs are sparse.
  lua_pushnil(lua);
  while (lua_next(lua, 1) != 0) {
    if (lua_type(lua, -2) == LUA_TNUMBER) {
      const double key = lua_tonumber(lua, -2);
      if (key >= 0 && key < kScriptValueCount && static_cast<int>(key) == key)
        outputs[static_cast<std::size_t>(key)] = lua_tonumber(lua, -1);
    }
    lua_pop(lua, 1);
  }
}

Floor::Floor(Recording recording, const PANELS& panel, const std::filesystem::path& script)
    : frames_(std::move(recording.frames)), panel_(panel), script_(script) {
  for (const ScriptValues& inputs : recording.warmUpInputs) script_.call(inputs, outputs_);
}

void Floor::run() {
  const RecordedFrame& frame = frames_[next_++ % frames_.size()];
  if (frame.scriptCalled) script_.call(frame.scriptInputs, outputs_);
  keep(outputs_);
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
  keep(sum);
  for (const SimConnectSend& send : frame.sends)
    doNothing(send.function.c_str(), send.bytes.data(), send.bytes.size());
}

double Floor::panelCallsPerFrame() const {
  double total = 0;
  for (const RecordedFrame& frame : frames_) total += static_cast<double>(frame.panel.size());
  return total / static_cast<double>(frames_.size());
}

double Floor::sendsPerFrame() const {
  double total = 0;
  for (const RecordedFrame& frame : frames_) total += static_cast<double>(frame.sends.size());
  return total / static_cast<double>(frames_.size());
}

}  // namespace frame_floor
