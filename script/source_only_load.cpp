/*
 * Loads a script's Lua source from a file or the standard input the way luaL_loadfile does, but
 * refuses text whose first byte, after a leading '#' line, is the compiled-chunk signature byte.
 * loadSourceFile pushes the chunk name, opens and peeks at the file, then hands lua_load the
 * reader readSourceFile over a SourceFile; fileError turns open and read failures into messages.
 * Every return leaves exactly one new value on the stack, the loaded function or a message, with
 * the chunk name removed.
 */
#include "script/source_only_load.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct SourceFile {
  std::FILE* file = nullptr;
  // The line left out of a file starting with '#' is read as an empty one,
  // so the interpreter's line numbers stay the file's.
  bool emptyLineFirst = false;
  char buffer[LUAL_BUFFERSIZE];
};

const char* readSourceFile(lua_State*, void* data, std::size_t* size) {
  auto& source = *static_cast<SourceFile*>(data);
  if (source.emptyLineFirst) {
    source.emptyLineFirst = false;
    *size = 1;
    return "\n";
  }
  if (std::feof(source.file)) return nullptr;
  *size = std::fread(source.buffer, 1, sizeof source.buffer, source.file);
  return *size > 0 ? source.buffer : nullptr;
}

// Replaces the chunk name at `nameIndex` with "cannot WHAT FILE: REASON".
int fileError(lua_State* state, const char* what, int nameIndex, int error) {
  // Skips the first character of the chunk name, the '@' or '=' that loadSourceFile pushed, so
  // "=stdin" reads as "stdin".
  const char* filename = lua_tostring(state, nameIndex) + 1;
  lua_pushfstring(state, "cannot %s %s: %s", what, filename, std::strerror(error));
  lua_remove(state, nameIndex);
  return LUA_ERRFILE;
}

}  // namespace

bool startsAsCompiledChunk(const char* text, std::size_t length) {
  return length > 0 && text[0] == LUA_SIGNATURE[0];
}

void pushCompiledChunkRefusal(lua_State* state, const char* function, const char* name) {
  lua_pushfstring(state, "%s: %s is a compiled chunk; a script loads source text only", function,
                  name);
}

int loadSourceFile(lua_State* state, const char* filename, const char* function) {
  const int nameIndex = lua_gettop(state) + 1;
  SourceFile source;
  if (filename == nullptr) {
    lua_pushliteral(state, "=stdin");
    source.file = stdin;
  } else {
    lua_pushfstring(state, "@%s", filename);
    source.file = std::fopen(filename, "r");
    if (source.file == nullptr) return fileError(state, "open", nameIndex, errno);
  }
  int c = std::getc(source.file);
  if (c == '#') {
    source.emptyLineFirst = true;
    while ((c = std::getc(source.file)) != EOF && c != '\n') {
    }
    if (c == '\n') c = std::getc(source.file);
  }
  if (c == LUA_SIGNATURE[0]) {
    if (filename != nullptr) std::fclose(source.file);
    pushCompiledChunkRefusal(state, function,
                             filename != nullptr ? filename : "the standard input");
    lua_remove(state, nameIndex);
    return LUA_ERRFILE;
  }
  std::ungetc(c, source.file);
  const int status = lua_load(state, readSourceFile, &source, lua_tostring(state, nameIndex));
  // errno is read before fclose can change it; ferror tells a failed read apart from a plain end
  // of file.
  const int readError = std::ferror(source.file) ? errno : 0;
  if (filename != nullptr) std::fclose(source.file);
  if (readError != 0) {
    // Drops whatever lua_load pushed, leaving the chunk name on top where fileError expects it.
    lua_settop(state, nameIndex);
    return fileError(state, "read", nameIndex, readError);
  }
  lua_remove(state, nameIndex);
  return status;
}
