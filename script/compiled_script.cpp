#include "script/compiled_script.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "script/chunk_width.h"
#include "script/script_cipher.h"

namespace {

bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  char chunk[4096];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(chunk);
    bytes.insert(bytes.end(), begin, begin + file.gcount());
    if (!file) break;
  }
  return !file.bad();
}

bool isLuaChunk(std::span<const std::uint8_t> bytes) {
  constexpr std::string_view signature = LUA_SIGNATURE;
  return bytes.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), bytes.begin());
}

// The tool's pad: 1 to 16 bytes at the end, each the pad count.
bool hasBlockPad(const std::vector<std::uint8_t>& bytes, std::size_t pad) {
  return pad >= 1 && pad <= kAesBlockBytes && pad <= bytes.size() &&
         std::all_of(bytes.end() - static_cast<std::ptrdiff_t>(pad), bytes.end(),
                     [pad](std::uint8_t byte) { return byte == pad; });
}

// Source holds no control characters but the blanks and line ends.
bool isText(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
    return byte >= 0x20 || (byte >= '\t' && byte <= '\r');
  });
}

// Where the chunk a plain script file holds starts, by luaL_loadfile's rule:
// the file holds a chunk when its first byte, or the first after a '#' line,
// is the escape byte; the chunk then starts at the file's first escape byte.
// None for source.
std::optional<std::size_t> chunkStart(const std::vector<std::uint8_t>& bytes) {
  std::size_t tested = 0;
  if (!bytes.empty() && bytes[0] == '#')
    tested =
        static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), '\n') - bytes.begin()) + 1;
  if (tested >= bytes.size() || bytes[tested] != LUA_SIGNATURE[0]) return std::nullopt;
  return static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), LUA_SIGNATURE[0]) -
                                  bytes.begin());
}

// The name a loader's message gives the chunk named `name` (lundump's rule).
const char* messageName(const char* name) {
  if (*name == '@' || *name == '=') return name + 1;
  if (*name == LUA_SIGNATURE[0]) return "binary string";
  return name;
}

// Delivers a rewritten chunk's part once, and notes whether the loader
// asked for bytes beyond it.
struct PartReader {
  std::span<const std::uint8_t> part;
  bool delivered = false;
  bool askedPast = false;
};

const char* readPart(lua_State*, void* data, std::size_t* size) {
  auto* reader = static_cast<PartReader*>(data);
  if (reader->delivered) {
    reader->askedPast = true;
    *size = 0;
    return nullptr;
  }
  reader->delivered = true;
  *size = reader->part.size();
  return reinterpret_cast<const char*>(reader->part.data());
}

}  // namespace

bool CompiledScript::read(const std::filesystem::path& path) {
  ready_ = false;
  buffer_.clear();
  blockPad_ = false;
  length_ = 0;
  position_ = 0;
  fileSize_ = 0;
  fileIsText_ = false;
  cutAtBlock_ = false;

  const auto refuse = [this](ReadFault fault) {
    fault_ = fault;
    return false;
  };
  std::vector<std::uint8_t> enciphered;
  if (!readWholeFile(path, enciphered)) return refuse(ReadFault::Unreadable);
  fileSize_ = enciphered.size();
  fileIsText_ = isText(enciphered);
  if (enciphered.empty()) return refuse(ReadFault::Empty);
  if (enciphered.size() % kAesBlockBytes != 0) return refuse(ReadFault::NotWholeBlocks);

  auto deciphered = decryptScript(enciphered.data(), enciphered.size());
  if (!deciphered) return refuse(ReadFault::Undecipherable);
  // Each block deciphers with the one before it alone, so a file cut after
  // a whole block still deciphers to the start of its chunk; only the pad
  // that ends every file the tool writes is missing.
  cutAtBlock_ = !hasBlockPad(*deciphered, deciphered->back()) && isLuaChunk(*deciphered);
  // The pad count is trusted as far as the bytes go: a count larger than one
  // block still only shortens the chunk, and only one larger than the whole
  // file is refused.
  const std::size_t pad = deciphered->back();
  if (pad > deciphered->size()) return refuse(ReadFault::PadBeyondFile);

  blockPad_ = hasBlockPad(*deciphered, pad);
  buffer_ = std::move(*deciphered);
  length_ = buffer_.size() - pad;
  ready_ = true;
  fault_ = ReadFault::None;
  return true;
}

bool CompiledScript::deciphersToAScript() const {
  const std::span<const std::uint8_t> chunk(buffer_.data(), length_);
  return ready_ && blockPad_ && (isLuaChunk(chunk) || isText(chunk));
}

bool CompiledScript::holdsSource() const {
  return fileSize_ > 0 && fileIsText_ && !deciphersToAScript();
}

const char* CompiledScript::next(std::size_t* size) {
  if (!ready_) {
    *size = 0;
    return nullptr;
  }
  *size = length_ - position_;
  const char* bytes = reinterpret_cast<const char*>(buffer_.data()) + position_;
  position_ = length_;
  return bytes;
}

const char* compiledScriptReader(lua_State*, void* script, std::size_t* size) {
  return static_cast<CompiledScript*>(script)->next(size);
}

int loadHostChunk(lua_State* state, std::span<const std::uint8_t> chunk, const char* name,
                  std::uint8_t hostSizeT) {
  const auto* bytes = reinterpret_cast<const char*>(chunk.data());
  if (hostSizeT == sizeof(std::size_t) || chunk.empty() || chunk[0] != LUA_SIGNATURE[0])
    return luaL_loadbuffer(state, bytes, chunk.size(), name);

  const RewrittenChunk rewritten =
      rewriteChunk(chunk, hostSizeT, static_cast<std::uint8_t>(sizeof(std::size_t)));
  if (rewritten.fault == RewrittenChunk::Fault::BadHeader) {
    lua_pushfstring(state, "%s: bad header in precompiled chunk", messageName(name));
    return LUA_ERRSYNTAX;
  }
  PartReader reader{rewritten.chunk};
  const int status = lua_load(state, readPart, &reader, name);
  // The part loaded up to its cut: the host's interpreter stops there on a
  // count too big for it to allocate, with no position (the load runs no
  // Lua function).
  if (status != 0 && reader.askedPast && rewritten.fault == RewrittenChunk::Fault::TooBig) {
    lua_pop(state, 1);
    lua_pushliteral(state, "memory allocation error: block too big");
    return LUA_ERRRUN;
  }
  return status;
}

std::optional<std::uint8_t> chunkSizeT(std::span<const std::uint8_t> chunk) {
  for (const std::uint8_t sizeT : {std::uint8_t{4}, std::uint8_t{8}}) {
    const auto header = chunkHeader(sizeT);
    if (chunk.size() >= header.size() && std::equal(header.begin(), header.end(), chunk.begin()))
      return sizeT;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> scriptFileChunkSizeT(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  if (!readWholeFile(path, bytes)) return std::nullopt;
  const auto start = chunkStart(bytes);
  if (!start) return std::nullopt;
  return chunkSizeT(std::span(bytes).subspan(*start));
}

int loadHostScriptFile(lua_State* state, const std::string& path, std::uint8_t hostSizeT) {
  std::vector<std::uint8_t> bytes;
  if (hostSizeT == sizeof(std::size_t) || !readWholeFile(path, bytes))
    return luaL_loadfile(state, path.c_str());
  const auto start = chunkStart(bytes);
  if (!start) return luaL_loadfile(state, path.c_str());
  return loadHostChunk(state, std::span(bytes).subspan(*start), ("@" + path).c_str(), hostSizeT);
}

int loadCompiledScript(lua_State* state, CompiledScript& script, const char* name,
                       std::uint8_t hostSizeT) {
  if (hostSizeT == sizeof(std::size_t)) return lua_load(state, compiledScriptReader, &script, name);
  std::size_t size = 0;
  const char* bytes = script.next(&size);
  return loadHostChunk(state, {reinterpret_cast<const std::uint8_t*>(bytes), size}, name,
                       hostSizeT);
}
