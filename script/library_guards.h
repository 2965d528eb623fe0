// Library functions that, for some arguments, end the host's process rather
// than fail, or hold its thread for minutes in one call, those that wait for
// another program, and those the time budget keeps within it (their
// versions are the budget's, in script_budget*.cpp; each library's file puts
// them in place with its guards). The script's environment gets versions that raise an
// error for those arguments (or count the wait against the call's budget)
// and call the library's own for every other. Each library's guards are in a
// file of their own, as the interpreter keeps each library in one;
// library_guards.md lists what every library function assumes of its
// arguments and how each assumption is held.
#pragma once

#include <lua.hpp>

// For a new interpreter, inside a protected call (it allocates), after the
// standard libraries are open: puts every guard below in place.
void guardLibraryFunctions(lua_State* state);

// unpack, whose count of values overflows for the widest ranges, and the
// functions that load text (loadstring, load, loadfile, dofile), which take
// source text only: a compiled chunk is not checked by the interpreter, and
// a damaged one runs wild in the host's memory. And the budget's
// collectgarbage, newproxy and xpcall.
void guardBaseLibrary(lua_State* state);

// string.find, match, gmatch, gfind and gsub, whose matcher recurses once
// per repeated item with no limit of its own (the string table is also where
// method calls on strings find them).
void guardStringLibrary(lua_State* state);

// table.insert at a position below 1, which moves more entries than the
// list holds (up to 2^31 in one call).
void guardTableLibrary(lua_State* state);

// debug.setlocal into a library function's frame, debug.setfenv and
// debug.getfenv of the io library's files and functions, whose environments
// hold what the io library calls without a check, debug.setmetatable giving
// its files' metatable to another userdata, and debug.getinfo of a level
// with the option '>'. And the budget's sethook, gethook and setmetatable.
void guardDebugLibrary(lua_State* state);

// The budget's coroutine.resume and coroutine.wrap.
void guardCoroutineLibrary(lua_State* state);

// io.open and io.popen with a mode Windows's runtime ends the process on,
// file:setvbuf with a size it ends the process on; and the waits for the
// programs io.popen runs (reading and writing their pipes, closing them),
// counted against the running call's budget.
void guardIoLibrary(lua_State* state);

// os.date with a conversion or a time Windows's runtime ends the process
// on, os.getenv with a name it ends the process on; and the wait for the
// command os.execute runs, counted against the running call's budget.
void guardOsLibrary(lua_State* state);

// require's loader of Lua files, which loads source text only, as loadfile.
void guardPackageLibrary(lua_State* state);
