// The compiled aircraft script: an enciphered Lua chunk read whole,
// deciphered, stripped of its pad bytes and handed to the interpreter's
// chunk loader through a reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <lua.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CompiledScript {
 public:
  // Why the last read has nothing to deliver.
  enum class ReadFault {
    None,
    Unreadable,      // the file cannot be opened or read
    Undecipherable,  // the cipher failed
    Empty,
    NotWholeBlocks,  // cut short or damaged: the cipher works in 16-byte blocks
    PadBeyondFile,   // deciphers to a pad count larger than the file
  };

  // Reads and deciphers the file. False (and nothing to deliver) when it
  // cannot be read, is empty or not whole blocks, or its pad count is not
  // that of a block pad (more than a block, or more than the file).
  bool read(const std::filesystem::path& path);

  ReadFault fault() const { return fault_; }
  // The bytes of the file the last read took.
  std::size_t fileSize() const { return fileSize_; }

  // The whole script on the first call after a successful read, then 0
  // bytes: the end of the chunk.
  const char* next(std::size_t* size);

  bool ready() const { return ready_; }

  // Whether the deciphered bytes are what the script tool writes: a Lua
  // chunk, or Lua source, followed by a block pad (1 to 16 bytes, each the
  // pad count). A file enciphered with another key deciphers to bytes that
  // are neither, whatever its length.
  bool deciphersToAScript() const;

  // Whether the file was cut short after a whole block: it deciphers to the
  // start of a Lua chunk, without the pad that ends what the script tool
  // writes. (Another key's file deciphers to no chunk.)
  bool cutAtBlock() const { return cutAtBlock_; }

  // Whether the file holds script source rather than an enciphered chunk:
  // its own bytes are text, and deciphered they are no script. (An
  // enciphered file's bytes are all text by chance only when it is a few
  // dozen bytes long.)
  bool holdsSource() const;

  // The deciphered chunk, without its pad; empty before a successful read.
  std::span<const std::uint8_t> chunk() const { return {buffer_.data(), length_}; }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  bool ready_ = false;
  bool blockPad_ = false;
  ReadFault fault_ = ReadFault::None;
  std::size_t fileSize_ = 0;
  bool fileIsText_ = false;
  bool cutAtBlock_ = false;
};

// The reader for lua_load, with the CompiledScript as its data; it does not
// read the state.
const char* compiledScriptReader(lua_State* state, void* script, std::size_t* size);

// The width of size_t in the chunks the host's interpreter loads: 4 bytes
// in the 32-bit host, 8 in the 64-bit one.
inline constexpr std::uint8_t kHostChunkSizeT = QEV_HOST_32BIT ? 4 : 8;

// Loads a chunk (lua_load, the chunk named `name`) as the interpreter of a
// host whose chunks have `hostSizeT`-byte size_t loads it. Where that is
// this process's own interpreter, it is lua_load itself. Otherwise (the
// 32-bit host's build on a 64-bit system) a chunk of the host's layout is
// rewritten into this process's first, and any other chunk is refused, each
// with that host's message: "NAME: bad header in precompiled chunk" for the
// other host's chunk, as the 32-bit host says it. Source loads as it is.
int loadHostChunk(lua_State* state, std::span<const std::uint8_t> chunk, const char* name,
                  std::uint8_t hostSizeT = kHostChunkSizeT);

// The width of size_t (4 or 8) in the header of a Lua 5.1 chunk of either
// host; none for bytes that are no such chunk.
std::optional<std::uint8_t> chunkSizeT(std::span<const std::uint8_t> chunk);

// The same for the chunk a plain script file holds, as loadHostScriptFile
// finds it; none for source or a file that cannot be read.
std::optional<std::uint8_t> scriptFileChunkSizeT(const std::filesystem::path& path);

// luaL_loadfile of a plain script file as the host's interpreter loads it:
// a file holding a chunk (after a first line starting with '#', which is
// left out) is loaded with loadHostChunk, named "@PATH".
int loadHostScriptFile(lua_State* state, const std::string& path,
                       std::uint8_t hostSizeT = kHostChunkSizeT);

// loadHostChunk of the script; lua_load with compiledScriptReader where the
// host's interpreter is this process's own.
int loadCompiledScript(lua_State* state, CompiledScript& script, const char* name,
                       std::uint8_t hostSizeT = kHostChunkSizeT);
