// The script exchange with a hostile script: the input is the aircraft
// script's Lua source. It is loaded and run as the "lua" gauge loads it, then
// a few frames exchange the panel's values with its frame function "ostrane"
// and deliver the ends of its sounds to "soundEndCallback" (one budget for a
// frame's calls, as the gauge gives them), with its "Sound"
// table on a running sound engine over a one-sound pack.
//
// The interpreter is the module's, with its environment, its time budget and
// its memory cap (both small here, so a stuck or greedy script costs the
// fuzzer little, far below libFuzzer's -timeout on a busy machine): the
// debug library, xpcall, newproxy and coroutines included, so a way around
// the budget shows as that timeout. A single library call still runs to its
// end (string.rep of a billion empty strings). Only what reaches outside the process (files,
// programs, exit) is taken from the script first: the fuzzer writes
// arbitrary scripts, and those are not what is tested here.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <lua.hpp>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/panels.h"
#include "fuzz/fuzz_scratch.h"
#include "platform/audio/audio_host.h"
#include "platform/os/diagnostics.h"
#include "platform/os/os_control.h"
#include "script/script_exchange.h"
#include "script/script_interpreter.h"
#include "script/sound_end_list.h"
#include "simhost/panel_host.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"
#include "tools/soundgen/ogg_encoder.h"
#include "tools/soundpack/pack_writer.h"

namespace {

constexpr int kFrames = 3;
constexpr std::chrono::milliseconds kCallBudget{20};
// Filling it and freeing it again takes a fraction of a second under the
// address sanitizer.
constexpr std::size_t kMemoryCap = std::size_t{32} << 20;
constexpr std::uint64_t kFramesPerStep = 2048;

constexpr const char* kOutsideGlobals[] = {"io",      "dofile",  "loadfile",
                                           "require", "package", "module"};
constexpr const char* kOutsideOsFunctions[] = {"execute", "exit", "remove", "rename", "tmpname"};

void takeOutsideAccess(lua_State* state) {
  for (const char* name : kOutsideGlobals) {
    lua_pushnil(state);
    lua_setfield(state, LUA_GLOBALSINDEX, name);
  }
  lua_getfield(state, LUA_GLOBALSINDEX, "os");
  for (const char* name : kOutsideOsFunctions) {
    lua_pushnil(state);
    lua_setfield(state, -2, name);
  }
  lua_pop(state, 1);
}

struct Source {
  const char* bytes;
  std::size_t size;
};

int loadSource(lua_State* state, void* context) {
  const auto* source = static_cast<const Source*>(context);
  return luaL_loadbuffer(state, source->bytes, source->size, "Ostrane");
}

struct Host {
  Host() : folder("hostile_script") {
    const auto tone = soundgen::encodeOggVorbis(soundgen::tone(440, 4410, 1, 44100));
    const auto bytes = soundpack::buildSoundPack({{1, tone}});
    fuzz::writeBytes(folder.path() / "Sounds.pk", bytes.data(), bytes.size());
    pack.load(folder.path() / "Sounds.pk");
    qev::os::control::setMessageBoxSink([](const auto&) {});
    qev::os::control::setDiagnosticSink([](const std::string&) {});
    panel.installInto(ImportTable);
    exchange.registerVariables();
    engine.init();
    engine.setEndCallback([this](std::int32_t packId, std::int32_t soundId) {
      std::lock_guard guard(endsLock);
      ends.push_back({packId, soundId});
    });
    // The script's complaints are not the fuzzer's business.
    std::cerr.rdbuf(nullptr);
  }

  fuzz::ScratchFolder folder;
  simhost::PanelHost panel;
  SoundPack pack;
  ScriptExchange exchange;
  std::mutex endsLock;
  std::vector<SoundEndEntry> ends;
  // One engine for the whole run, as the module keeps one for its lifetime.
  SoundEngine engine{pack};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Host host;
  qev::os::control::clearMessageBoxes();
  SoundEngine& engine = host.engine;
  {
    ScriptInterpreter scripts(engine, kCallBudget, kMemoryCap);
    scripts.create();
    lua_State* state = scripts.state();
    if (state != nullptr) {
      takeOutsideAccess(state);
      Source source{reinterpret_cast<const char*>(data), size};
      scripts.runChunk(state, loadSource, &source, "Ostrane");
    }
    ScriptExchange& exchange = host.exchange;
    exchange.outputs().fill(0);
    for (int frame = 0; frame < kFrames; ++frame) {
      const ScriptInterpreter::FrameBudget frameBudget(scripts);
      exchange.gatherInputs();
      scripts.callForTable(scripts.state(), "ostrane", kScriptValueCount, exchange.inputs().data(),
                           kScriptValueCount, exchange.outputs().data());
      exchange.applyNamedOutputs();
      xaudio2_host::pump(kFramesPerStep);
      engine.waitForWorker();
      std::vector<SoundEndEntry> ended;
      {
        std::lock_guard guard(host.endsLock);
        ended.swap(host.ends);
      }
      for (const SoundEndEntry& end : ended) {
        const double arguments[2] = {static_cast<double>(end.packId),
                                     static_cast<double>(end.soundId)};
        double ignored = 0;
        scripts.callNumbers(scripts.state(), "soundEndCallback", 2, arguments, 1, &ignored);
      }
    }
    engine.stopAll();
    engine.waitForWorker();
    std::lock_guard guard(host.endsLock);
    host.ends.clear();
  }
  return 0;
}
