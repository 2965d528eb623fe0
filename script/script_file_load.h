// The loading of script files, as luaL_loadfile reads them: a first line
// starting with '#' is left out (read as an empty line, so the line numbers
// stay the file's), and an error names the file ("cannot open NAME:
// reason"). Two callers: the module loading the plain aircraft script, and
// the script's own load functions (loadfile, dofile, require's loader of Lua
// files).
//
// The script's own loads take source text only. The interpreter runs a
// compiled chunk without checking it: a chunk with a few bytes changed (a
// string.dump edited, a file damaged) reads a number as a string and crashes
// the host. The module's compiled script is loaded by the module itself.
#pragma once

#include <cstddef>
#include <filesystem>
#include <lua.hpp>

// The plain aircraft script, by its path as the system gives it: a file
// holding a compiled chunk is read as bytes, source as text. The file is
// opened through the wide path on Windows, where luaL_loadfile's narrow one
// cannot spell every folder; the chunk is named "@" and the path in UTF-8.
int loadScriptFile(lua_State* state, const std::filesystem::path& path);

// A file the script names (a null `filename` reads the standard input),
// refusing one that holds a compiled chunk with LUA_ERRFILE and the refusal
// below.
int loadSourceFile(lua_State* state, const char* filename, const char* function);

// Whether text of `length` bytes starts as the interpreter's compiled chunks
// do (the byte it takes for one).
bool startsAsCompiledChunk(const char* text, std::size_t length);

// Pushes "FUNCTION: NAME is a compiled chunk; a script loads source text
// only" (FUNCTION is `function`, as the script called it).
void pushCompiledChunkRefusal(lua_State* state, const char* function, const char* name);
