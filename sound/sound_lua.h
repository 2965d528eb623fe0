// The script's "Sound" table: the functions the aircraft script drives
// single sounds and the whole engine with.
#pragma once

#include <chrono>
#include <cstddef>
#include <lua.hpp>

#include "sound/sound_engine.h"

// The table's rows in registration order: 26 in the 64-bit build, which
// alone has "Emitter", else 25.
extern const luaL_Reg soundFunctions[];
extern const std::size_t soundFunctionCount;

// Registers the global table "Sound" (luaL_register semantics, bound to this
// engine) and leaves the stack as it found it.
void registerSoundTable(lua_State* L, SoundEngine& engine);

// The sound worker's CPU time spent on what the calling thread's "Sound"
// functions asked of it and waited for (the opening of each sound
// Sound.Create made) since the last take, which clears it. The script's
// budget counts it as the script's own.
std::chrono::nanoseconds takeSoundWorkerTime();
