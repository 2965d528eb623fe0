// The script's own state, which the store keeps in the maintenance log and in
// each flight companion. The script's save functions ("LuaSaveLog",
// "LuaSaveFlight") return it as a table; its load functions ("LuaLoadLog",
// "LuaLoadFlight") take it back as 100 arguments.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "script/script_interpreter.h"

inline constexpr std::size_t kScriptStateCount = 100;
using ScriptStateBlob = std::array<double, kScriptStateCount>;

// Entries 0 to 100 of a save function's table. Entry 100 is the save flag;
// entries 1 to 100 are the blob, so a stored blob always ends with 1.
using ScriptSaveTable = std::array<double, kScriptStateCount + 1>;

// The blob to store, or none when the flag is not exactly 1.
std::optional<ScriptStateBlob> blobToStore(const ScriptSaveTable& table);

// When a save asks the script for its state. In flight a stopped script is
// not asked; at the aircraft's unload every script is asked once more, with
// its garbage collected and a reserve beyond its memory cap
// (ScriptInterpreter::callForTableAtUnload).
enum class SaveMoment { InFlight, Unload };

// Calls a save function of the script: entries 0 to 100 of its table, none
// when it gives no table (missing, failing, or something else returned).
// Whether the table asks for a save is blobToStore's to say.
std::optional<ScriptSaveTable> askScriptState(ScriptInterpreter& scripts, const char* saveFunction,
                                              SaveMoment moment);

// Calls a load function of the script with the 100 stored values.
void giveScriptState(ScriptInterpreter& scripts, const char* loadFunction,
                     const ScriptStateBlob& blob);
