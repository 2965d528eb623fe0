#include "script/script_file_load.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/file_system.h"
#include "platform/os/path_text.h"

namespace {

struct ScriptFileReader {
  std::FILE* file = nullptr;
  bool extraLine = false;  // a '\n' for the left-out first line, so line numbers hold
  char buffer[LUAL_BUFFERSIZE];
};

const char* readScriptFile(lua_State*, void* data, std::size_t* size) {
  auto* reader = static_cast<ScriptFileReader*>(data);
  if (reader->extraLine) {
    reader->extraLine = false;
    *size = 1;
    return "\n";
  }
  if (std::feof(reader->file)) return nullptr;
  *size = std::fread(reader->buffer, 1, sizeof reader->buffer, reader->file);
  return *size > 0 ? reader->buffer : nullptr;
}

// "cannot WHAT NAME: reason" in place of the chunk's name on the stack.
int fileError(lua_State* state, const char* what, int nameIndex) {
  const char* reason = std::strerror(errno);
  lua_pushfstring(state, "cannot %s %s: %s", what, lua_tostring(state, nameIndex) + 1, reason);
  lua_remove(state, nameIndex);
  return LUA_ERRFILE;
}

}  // namespace

int loadScriptFile(lua_State* state, const std::filesystem::path& path) {
  const int nameIndex = lua_gettop(state) + 1;
  lua_pushfstring(state, "@%s", qev::os::pathText(path).c_str());
  ScriptFileReader reader;
  reader.file = qev::os::openStream(path, "r");
  if (reader.file == nullptr) return fileError(state, "open", nameIndex);
  int c = std::getc(reader.file);
  if (c == '#') {
    reader.extraLine = true;
    while ((c = std::getc(reader.file)) != EOF && c != '\n') {
    }
    if (c == '\n') c = std::getc(reader.file);
  }
  if (c == LUA_SIGNATURE[0]) {
    // A chunk is bytes: read again in binary mode from its first escape byte.
    std::fclose(reader.file);
    reader.file = qev::os::openStream(path, "rb");
    if (reader.file == nullptr) return fileError(state, "reopen", nameIndex);
    while ((c = std::getc(reader.file)) != EOF && c != LUA_SIGNATURE[0]) {
    }
    reader.extraLine = false;
  }
  std::ungetc(c, reader.file);
  const int status = lua_load(state, readScriptFile, &reader, lua_tostring(state, -1));
  const bool readFailed = std::ferror(reader.file) != 0;
  std::fclose(reader.file);
  if (readFailed) {
    lua_settop(state, nameIndex);
    return fileError(state, "read", nameIndex);
  }
  lua_remove(state, nameIndex);
  return status;
}
