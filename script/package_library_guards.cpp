// require's loader of Lua files, for source text.
#include <cstdio>
#include <cstring>

#include "script/library_guard_helpers.h"
#include "script/library_guards.h"
#include "script/script_file_load.h"

namespace {

// Pushes the first file of package.path's templates (`path`) that names an
// existing, readable file for the module (its dots made folders), or, when
// none does, nil and the package library's list of the files tried.
void pushModuleFile(lua_State* state, const char* module, const char* path) {
  luaL_gsub(state, module, ".", LUA_DIRSEP);
  const int fileNameIndex = lua_gettop(state);
  lua_pushliteral(state, "");
  for (;;) {
    while (*path == *LUA_PATHSEP) ++path;
    if (*path == '\0') break;
    const char* end = std::strchr(path, *LUA_PATHSEP);
    if (end == nullptr) end = path + std::strlen(path);
    lua_pushlstring(state, path, static_cast<std::size_t>(end - path));
    path = end;
    const char* file = luaL_gsub(state, lua_tostring(state, -1), LUA_PATH_MARK,
                                 lua_tostring(state, fileNameIndex));
    lua_remove(state, -2);
    if (std::FILE* readable = std::fopen(file, "r")) {
      std::fclose(readable);
      lua_replace(state, fileNameIndex);
      lua_settop(state, fileNameIndex);
      return;
    }
    lua_pushfstring(state, "\n\tno file '%s'", file);
    lua_remove(state, -2);
    lua_concat(state, 2);
  }
  lua_pushnil(state);
  lua_replace(state, fileNameIndex);
}

// The package library's loader of Lua files (package.loaders[2]): (module)
// -> the loaded chunk, or the list of the files tried. Upvalue 1 is the
// package table, whose "path" it reads as the library's does.
int loadLuaModule(lua_State* state) {
  const char* module = luaL_checkstring(state, 1);
  lua_getfield(state, lua_upvalueindex(1), "path");
  const char* path = lua_tostring(state, -1);
  if (path == nullptr) return luaL_error(state, "'package.path' must be a string");
  pushModuleFile(state, module, path);
  if (lua_isnil(state, -2)) return 1;
  const char* file = lua_tostring(state, -1);
  if (loadSourceFile(state, file, "require") != 0) {
    return luaL_error(state, "error loading module '%s' from file '%s':\n\t%s",
                      lua_tostring(state, 1), file, lua_tostring(state, -1));
  }
  return 1;
}

}  // namespace

void guardPackageLibrary(lua_State* state) {
  lua_getfield(state, LUA_GLOBALSINDEX, "package");
  if (lua_istable(state, -1)) {
    lua_getfield(state, -1, "loaders");
    if (lua_istable(state, -1)) {
      lua_rawgeti(state, -1, 2);
      const bool libraryLoader = lua_iscfunction(state, -1) != 0;
      lua_pop(state, 1);
      if (libraryLoader) {
        lua_pushvalue(state, -2);
        lua_pushcclosure(state, loadLuaModule, 1);
        lua_rawseti(state, -2, 2);
      }
    }
    lua_pop(state, 1);
  }
  lua_pop(state, 1);
}
