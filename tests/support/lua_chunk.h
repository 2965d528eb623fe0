// The bytes of a compiled Lua chunk, as lua_dump writes them, and in either
// host's layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <vector>

#include "script/chunk_width.h"

namespace qev_test {

// The chunk of the function on top of `state`'s stack.
inline std::vector<std::uint8_t> dumpedChunk(lua_State* state) {
  std::vector<std::uint8_t> chunk;
  lua_dump(
      state,
      [](lua_State*, const void* bytes, std::size_t size, void* data) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(data);
        out->insert(out->end(), static_cast<const std::uint8_t*>(bytes),
                    static_cast<const std::uint8_t*>(bytes) + size);
        return 0;
      },
      &chunk);
  return chunk;
}

// A chunk of this process's interpreter in the layout of the one whose
// size_t has `sizeT` bytes, as qev-scriptc writes it for that host.
inline std::vector<std::uint8_t> chunkForSizeT(std::vector<std::uint8_t> chunk,
                                               std::uint8_t sizeT) {
  if (sizeT == sizeof(std::size_t)) return chunk;
  return rewriteChunk(chunk, sizeof(std::size_t), sizeT).chunk;
}

}  // namespace qev_test
