// What the library guards share: putting a guard in the place of a library
// function, with the library's own at hand.
#pragma once

#include <lua.hpp>

// Replaces table[name] (the table on top) with `replacement` over the
// library's function as its upvalue 1; nothing when the field is no C
// function (a library built without it).
void wrapLibraryField(lua_State* state, const char* name, lua_CFunction replacement);

// From a guard made by wrapLibraryField: the library's own function run in
// the guard's place, on the same arguments, so that an error it raises is
// placed at the script's line and names the function as the script called
// it, as it would unwrapped.
int callLibraryFunction(lua_State* state);
