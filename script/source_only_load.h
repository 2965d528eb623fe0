// Loading of script text for the script's own load functions, which take
// source only. The interpreter runs a compiled chunk without checking it: a
// chunk with a few bytes changed (a string.dump edited, a file damaged)
// reads a number as a string and crashes the host. The module's compiled
// script is loaded by the module itself, not through these.
#pragma once

#include <cstddef>
#include <lua.hpp>

// Whether text of `length` bytes starts as the interpreter's compiled chunks
// do (the byte it takes for one).
bool startsAsCompiledChunk(const char* text, std::size_t length);

// Pushes "FUNCTION: NAME is a compiled chunk; a script loads source text
// only" (FUNCTION is `function`, as the script called it).
void pushCompiledChunkRefusal(lua_State* state, const char* function, const char* name);

// luaL_loadfile as the auxiliary library's (a null `filename` reads the
// standard input; a first line starting with '#' is left out), refusing a
// file that holds a compiled chunk with LUA_ERRFILE and the refusal above.
int loadSourceFile(lua_State* state, const char* filename, const char* function);
