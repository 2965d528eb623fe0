// The module's own functions the script calls (the "Sound" table, "print")
// run within the call's budget like the script's code: the host thread's CPU
// time they take counts, as the script's own does, and so does what they
// asked of the sound worker and waited for (Sound.Create waits for it to
// open the sound), by the worker's CPU time spent on it. Calling one once
// the budget is spent stops the script. The time the host's thread waits in
// them (for its turn at the worker or on a core, for a lock, for the
// console to take a text) counts nothing, so a busy machine does not stop a
// working script.
#pragma once

#include <lua.hpp>

// Replaces every function of the table at `table` (an index of the stack)
// with one that runs it so. For a new interpreter, inside a protected call
// (it allocates).
void timeModuleFunctions(lua_State* state, int table);

// Pushes `function` run so.
void pushTimedModuleFunction(lua_State* state, lua_CFunction function);
