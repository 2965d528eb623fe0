// What the budget's files share: the budget of the call now running and
// the registry tables its hook and the replaced library functions keep.
// Only the budget's own files include it.
#pragma once

#include <lua.hpp>

class ScriptBudget;

namespace script_budget {

// The budget of the call now running on this thread. The hook has no context
// of its own, and the registry, the one place a state keeps its host's data,
// is open to the script through debug.getregistry: the budget is kept out of
// its reach.
extern thread_local constinit ScriptBudget* runningBudget;

// Registry keys (addresses of these variables) of the tables the hook and the
// replaced functions share:
extern char scriptHooksKey;         // thread -> {hook function, mask, count, instructions left}
extern char userdataMetatablesKey;  // metatable -> true, each a userdata's the script can reach
extern char finalizersKey;          // metatable -> the script's "__gc" of it
extern char finalizeKey;            // the one "__gc" the script's metatables hold
extern char proxyMetatableKey;      // the metatable of a proxy's metatable
extern char libraryFinalizerKey;    // the io library's "__gc" of its files

void pushRegistryEntry(lua_State* state, char* key);
void newWeakKeyedTable(lua_State* state, char* key);

// Stack: the metatable on top. Marks it as a userdata's.
void keepUserdataMetatable(lua_State* state);

}  // namespace script_budget
