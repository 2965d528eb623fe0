/*
 * Binds the script's "Sound" table to one SoundEngine. registerSoundTable stores the engine as
 * upvalue 1 of every row, and each function reads it back through engineOf. Functions check their
 * argument count, and a call with the wrong count does nothing. Create adds the worker time it
 * waited for to a per-thread total, which takeSoundWorkerTime hands out and clears.
 */
#include "sound/sound_lua.h"

#include <iterator>
#include <utility>

#include "sound/lua_function_guard.h"
#include "sound/script_numbers.h"

namespace {

// The time belongs to the thread that waited for it (takeSoundWorkerTime).
thread_local constinit std::chrono::nanoseconds workerTimeToCount{};

// Upvalue 1 is the light userdata registerSoundTable pushed before opening the table.
SoundEngine& engineOf(lua_State* L) {
  return *static_cast<SoundEngine*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Requires an exact count, so one extra argument turns the call into a no-op.
bool argumentsAre(lua_State* L, int count) { return lua_gettop(L) == count; }

// lua_tonumber gives 0 for an argument that is not a number, and that 0 is what the script
// conversion receives.
std::int32_t soundIdAt(lua_State* L, int index) { return scriptSoundId(lua_tonumber(L, index)); }
float singleAt(lua_State* L, int index) { return scriptSingle(lua_tonumber(L, index)); }

int play(lua_State* L) {
  if (argumentsAre(L, 1)) engineOf(L).play(soundIdAt(L, 1));
  return 0;
}

int create(lua_State* L) {
  std::int32_t soundId = 0;
  const int count = lua_gettop(L);
  // One argument makes a sound that plays once. A second argument makes it loop only when it is
  // true, since nil and false are false to lua_toboolean.
  if (count == 1 || count == 2) {
    const std::uint32_t packId = scriptIdBits(lua_tonumber(L, 1));
    std::chrono::nanoseconds workerTime{};
    soundId = engineOf(L).createSound(packId, count == 2 && lua_toboolean(L, 2), &workerTime);
    // Adds up over several Creates in one script run until takeSoundWorkerTime takes the total.
    workerTimeToCount += workerTime;
  }
  // Returns 0 when the argument count was wrong, otherwise whatever createSound returned.
  lua_pushnumber(L, soundId);
  return 1;
}

int volume(lua_State* L) {
  if (argumentsAre(L, 2)) engineOf(L).setVolume(soundIdAt(L, 1), singleAt(L, 2));
  return 0;
}

int pitch(lua_State* L) {
  if (argumentsAre(L, 2)) engineOf(L).setPitch(soundIdAt(L, 1), singleAt(L, 2));
  return 0;
}

int stop(lua_State* L) {
  if (argumentsAre(L, 1)) engineOf(L).stop(soundIdAt(L, 1));
  return 0;
}

int muteAll(lua_State* L) {
  if (argumentsAre(L, 1)) engineOf(L).setMuted(lua_toboolean(L, 1));
  return 0;
}

int pauseAll(lua_State* L) {
  if (!argumentsAre(L, 1)) return 0;
  // True pauses every sound; false or nil resumes them.
  if (lua_toboolean(L, 1)) {
    engineOf(L).pauseAll();
  } else {
    engineOf(L).resumeAll();
  }
  return 0;
}

int stopAll(lua_State* L) {
  // Takes no arguments and ignores any it is given.
  engineOf(L).stopAll();
  return 0;
}

int globalVolume(lua_State* L) {
  if (argumentsAre(L, 1)) engineOf(L).setGlobalVolume(singleAt(L, 1));
  return 0;
}

// The listener and source settings of another audio interface: scripts
// still call them, and they change nothing here.
int ignoredSetting(lua_State*) { return 0; }

#if !QEV_HOST_32BIT
int emitter(lua_State* L) {
  // Requires the sound id plus four numbers, each passed through singleAt.
  if (argumentsAre(L, 5))
    engineOf(L).setEmitter(soundIdAt(L, 1), singleAt(L, 2), singleAt(L, 3), singleAt(L, 4),
                           singleAt(L, 5));
  return 0;
}
#endif

}  // namespace

// Every row that reaches the engine runs guarded: the engine's locks and
// its reports can throw.
const luaL_Reg soundFunctions[] = {
    {"Play", guardedLuaFunction<play>},
    {"Create", guardedLuaFunction<create>},
    {"Volume", guardedLuaFunction<volume>},
    {"Pitch", guardedLuaFunction<pitch>},
    {"Stop", guardedLuaFunction<stop>},
    {"MuteAll", guardedLuaFunction<muteAll>},
    {"PauseAll", guardedLuaFunction<pauseAll>},
    {"StopAll", guardedLuaFunction<stopAll>},
    {"GlobalVolume", guardedLuaFunction<globalVolume>},
    {"ListenerPosition", ignoredSetting},
    {"ListenerVelocity", ignoredSetting},
    {"ListenerOrientation", ignoredSetting},
    {"SourcePosition", ignoredSetting},
    {"SourceVelocity", ignoredSetting},
    {"SourceDirection", ignoredSetting},
    {"SourcePositionRelative", ignoredSetting},
    {"SourceMinGain", ignoredSetting},
    {"SourceMaxGain", ignoredSetting},
    {"ConeOuterGain", ignoredSetting},
    {"ConeInnerAngle", ignoredSetting},
    {"ConeOuterAngle", ignoredSetting},
    {"SourceMaxDistance", ignoredSetting},
    {"SourceReferenceDistance", ignoredSetting},
    {"SourceRolloffFactor", ignoredSetting},
    {"DopplerFactor", ignoredSetting},
#if !QEV_HOST_32BIT
    {"Emitter", guardedLuaFunction<emitter>},
#endif
    {nullptr, nullptr},
};

// Leaves out the closing {nullptr, nullptr} row that luaL_openlib needs to stop.
const std::size_t soundFunctionCount = std::size(soundFunctions) - 1;

void registerSoundTable(lua_State* L, SoundEngine& engine) {
  lua_pushlightuserdata(L, &engine);
  // luaL_openlib pops the one upvalue, shares it with every row and leaves the table on the stack.
  luaL_openlib(L, "Sound", soundFunctions, 1);
  // Pops that table, so the stack ends as it began.
  lua_pop(L, 1);
}

std::chrono::nanoseconds takeSoundWorkerTime() {
  // Returns the total and zeroes it in one step, so no time is counted twice.
  return std::exchange(workerTimeToCount, std::chrono::nanoseconds::zero());
}
