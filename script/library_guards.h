// Library functions that, for some arguments, end the host's process rather
// than fail: the interpreter's unpack, whose count of values overflows for
// the widest ranges, and the pattern matcher of string.find, match, gmatch
// and gsub, which recurses once per repeated item with no limit of its own.
// The script's environment gets versions that raise an error for those
// arguments and call the library's own for every other.
#pragma once

#include <cstddef>
#include <lua.hpp>

// For a new interpreter, inside a protected call (it allocates): replaces
// unpack and the four string functions (the string table is also where
// method calls on strings find them).
void guardLibraryFunctions(lua_State* state);
