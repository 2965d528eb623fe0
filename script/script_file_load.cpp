#include "script/script_file_load.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/file_system.h"
#include "platform/os/path_text.h"

namespace {

struct FileReader {
  std::FILE* file = nullptr;
  // The standard input is the process's: it is read, never closed.
  bool owned = true;
  bool extraLine = false;  // a '\n' for the left-out first line, so line numbers hold
  char buffer[LUAL_BUFFERSIZE];

  void close() {
    if (owned && file != nullptr) std::fclose(file);
    file = nullptr;
  }
};

const char* readFile(lua_State*, void* data, std::size_t* size) {
  auto* reader = static_cast<FileReader*>(data);
  if (reader->extraLine) {
    reader->extraLine = false;
    *size = 1;
    return "\n";
  }
  if (std::feof(reader->file)) return nullptr;
  *size = std::fread(reader->buffer, 1, sizeof reader->buffer, reader->file);
  return *size > 0 ? reader->buffer : nullptr;
}

// "cannot WHAT NAME: reason" in place of the chunk's name ("@NAME") at
// `nameIndex`, and everything above it.
int fileError(lua_State* state, const char* what, int nameIndex, int error) {
  lua_settop(state, nameIndex);
  lua_pushfstring(state, "cannot %s %s: %s", what, lua_tostring(state, nameIndex) + 1,
                  std::strerror(error));
  lua_remove(state, nameIndex);
  return LUA_ERRFILE;
}

// The file's first byte, past a first line starting with '#' (which the
// reader then gives as an empty line).
int firstByte(FileReader& reader) {
  int c = std::getc(reader.file);
  if (c == '#') {
    reader.extraLine = true;
    while ((c = std::getc(reader.file)) != EOF && c != '\n') {
    }
    if (c == '\n') c = std::getc(reader.file);
  }
  return c;
}

// Loads the file from `first`, the byte firstByte gave, and closes it; the
// chunk's name at `nameIndex` is replaced by the loaded function or the
// error.
int loadRest(lua_State* state, FileReader& reader, int first, int nameIndex) {
  std::ungetc(first, reader.file);
  const int status = lua_load(state, readFile, &reader, lua_tostring(state, nameIndex));
  const int readError = std::ferror(reader.file) ? errno : 0;
  reader.close();
  if (readError != 0) return fileError(state, "read", nameIndex, readError);
  lua_remove(state, nameIndex);
  return status;
}

}  // namespace

int loadScriptFile(lua_State* state, const std::filesystem::path& path) {
  const int nameIndex = lua_gettop(state) + 1;
  lua_pushfstring(state, "@%s", qev::os::pathText(path).c_str());
  FileReader reader;
  reader.file = qev::os::openStream(path, "r");
  if (reader.file == nullptr) return fileError(state, "open", nameIndex, errno);
  int c = firstByte(reader);
  if (c == LUA_SIGNATURE[0]) {
    // A chunk is bytes: read again in binary mode from its first escape byte.
    reader.close();
    reader.file = qev::os::openStream(path, "rb");
    if (reader.file == nullptr) return fileError(state, "reopen", nameIndex, errno);
    while ((c = std::getc(reader.file)) != EOF && c != LUA_SIGNATURE[0]) {
    }
    reader.extraLine = false;
  }
  return loadRest(state, reader, c, nameIndex);
}

int loadSourceFile(lua_State* state, const char* filename, const char* function) {
  const int nameIndex = lua_gettop(state) + 1;
  FileReader reader;
  if (filename == nullptr) {
    lua_pushliteral(state, "=stdin");
    reader.file = stdin;
    reader.owned = false;
  } else {
    lua_pushfstring(state, "@%s", filename);
    reader.file = std::fopen(filename, "r");
    if (reader.file == nullptr) return fileError(state, "open", nameIndex, errno);
  }
  const int c = firstByte(reader);
  if (c == LUA_SIGNATURE[0]) {
    reader.close();
    pushCompiledChunkRefusal(state, function,
                             filename != nullptr ? filename : "the standard input");
    lua_remove(state, nameIndex);
    return LUA_ERRFILE;
  }
  return loadRest(state, reader, c, nameIndex);
}

bool startsAsCompiledChunk(const char* text, std::size_t length) {
  return length > 0 && text[0] == LUA_SIGNATURE[0];
}

void pushCompiledChunkRefusal(lua_State* state, const char* function, const char* name) {
  lua_pushfstring(state, "%s: %s is a compiled chunk; a script loads source text only", function,
                  name);
}
