// Library functions that, for some arguments, end the host's process rather
// than fail, or hold its thread for minutes in one call. The script's
// environment gets versions that raise an error for those arguments and call
// the library's own for every other. Each library's guards are in a file of
// their own, as the interpreter keeps each library in one.
#pragma once

#include <lua.hpp>

// For a new interpreter, inside a protected call (it allocates), after the
// standard libraries are open: puts every guard below in place.
void guardLibraryFunctions(lua_State* state);

// unpack, whose count of values overflows for the widest ranges, and the
// functions that load text (loadstring, load, loadfile, dofile), which take
// source text only: a compiled chunk is not checked by the interpreter, and
// a damaged one runs wild in the host's memory.
void guardBaseLibrary(lua_State* state);

// string.find, match, gmatch, gfind and gsub, whose matcher recurses once
// per repeated item with no limit of its own (the string table is also where
// method calls on strings find them).
void guardStringLibrary(lua_State* state);

// table.insert at a position below 1, which moves more entries than the
// list holds (up to 2^31 in one call).
void guardTableLibrary(lua_State* state);

// debug.setlocal into a library function's frame, and debug.setfenv and
// debug.getfenv of the io library's files and functions, whose environments
// hold what the io library calls without a check.
void guardDebugLibrary(lua_State* state);

// require's loader of Lua files, which loads source text only, as loadfile.
void guardPackageLibrary(lua_State* state);
