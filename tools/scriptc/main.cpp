// qev-scriptc SCRIPT.lua OUTPUT
//
// Compiles SCRIPT.lua to a Lua 5.1 chunk (as luac does), pads it to whole
// cipher blocks and enciphers it with the build's script key into OUTPUT,
// for example Gauges/Ostrane/sound_log.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <lua.hpp>
#include <memory>
#include <vector>

#include "script/script_cipher.h"

namespace {

int appendChunk(lua_State*, const void* bytes, std::size_t size, void* data) {
  auto* chunk = static_cast<std::vector<std::uint8_t>*>(data);
  const auto* begin = static_cast<const std::uint8_t*>(bytes);
  chunk->insert(chunk->end(), begin, begin + size);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qev-scriptc SCRIPT.lua OUTPUT\n";
    return 2;
  }
  std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
  if (!state) {
    std::cerr << "qev-scriptc: no memory for the interpreter\n";
    return 1;
  }
  if (luaL_loadfile(state.get(), argv[1]) != 0) {
    std::cerr << "qev-scriptc: " << lua_tostring(state.get(), -1) << '\n';
    return 1;
  }
  std::vector<std::uint8_t> chunk;
  if (lua_dump(state.get(), appendChunk, &chunk) != 0 || chunk.empty()) {
    std::cerr << "qev-scriptc: cannot compile " << argv[1] << '\n';
    return 1;
  }
  const std::vector<std::uint8_t> enciphered = encipherScript(chunk.data(), chunk.size());
  if (enciphered.empty()) {
    std::cerr << "qev-scriptc: cannot encipher " << argv[1] << '\n';
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(enciphered.data()),
            static_cast<std::streamsize>(enciphered.size()));
  out.close();
  if (!out) {
    std::cerr << "qev-scriptc: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
