// The module's own functions the script calls (the "Sound" table, "print")
// run within the call's budget like the script's code: the time they take,
// waits included (Sound.Create waits for the sound worker to open the
// sound), counts against it, and calling one once the budget is spent stops
// the script. Without this a script calling them in a loop that never ends
// would hold the host's frame as long as it liked while using almost no CPU
// time.
#pragma once

#include <lua.hpp>

// Replaces every function of the table at `table` (an index of the stack)
// with one that runs it so. For a new interpreter, inside a protected call
// (it allocates).
void timeModuleFunctions(lua_State* state, int table);

// Pushes `function` run so.
void pushTimedModuleFunction(lua_State* state, lua_CFunction function);
