// The plain aircraft script loaded by its path as the system gives it:
// luaL_loadfile's reading (a first line starting with '#' left out, a file
// holding a chunk read as bytes, source as text) and messages ("cannot open
// NAME: reason"), but the file opened through the wide path on Windows,
// where luaL_loadfile's narrow one cannot spell every folder. The chunk is
// named "@" and the path in UTF-8.
#pragma once

#include <filesystem>
#include <lua.hpp>

int loadScriptFile(lua_State* state, const std::filesystem::path& path);
