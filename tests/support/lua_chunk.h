// The bytes of a compiled Lua chunk, as lua_dump writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <vector>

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

}  // namespace qev_test
