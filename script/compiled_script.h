// The compiled aircraft script: an enciphered Lua chunk read whole,
// deciphered, stripped of its pad bytes and handed to the interpreter's
// chunk loader through a reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <lua.hpp>
#include <vector>

class CompiledScript {
 public:
  // Reads and deciphers the file. False (and nothing to deliver) when it
  // cannot be read, is empty or not whole blocks, or its pad count is not
  // that of a block pad (more than a block, or more than the file).
  bool read(const std::filesystem::path& path);

  // The whole script on the first call after a successful read, then 0
  // bytes: the end of the chunk.
  const char* next(std::size_t* size);

  bool ready() const { return ready_; }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  bool ready_ = false;
};

// The module's compiled script.
CompiledScript& compiledScript();

// The module's compiled script, as the "lua" gauge uses it.
bool readCompiledScript(const std::filesystem::path& path);
// The reader for lua_load; it reads neither the state nor its data.
const char* compiledScriptReader(lua_State* state, void* data, std::size_t* size);
