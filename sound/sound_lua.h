// The script's "Sound" table: the functions the aircraft script drives
// single sounds and the whole engine with.
#pragma once

#include <lua.hpp>

#include "sound/sound_engine.h"

// Registers the global table "Sound" (luaL_register semantics, bound to this
// engine) and leaves the stack as it found it. The script host passes
// soundEngine().
void registerSoundTable(lua_State* L, SoundEngine& engine = soundEngine());
