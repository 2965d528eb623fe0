// qev-scriptc SCRIPT.lua OUTPUT
//
// Compiles SCRIPT.lua to a Lua 5.1 chunk (as luac does), pads it to whole
// cipher blocks and enciphers it with the build's script key into OUTPUT,
// for example Gauges/Ostrane/sound_log.
#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <variant>
#include <vector>

#include "script/script_cipher.h"
#include "tools/common/command_line.h"
#include "tools/common/tool_files.h"

namespace {

constexpr tools::ToolSpec kTool{
    "qev-scriptc",
    "Usage: qev-scriptc SCRIPT.lua OUTPUT\n"
    "Compiles an aircraft script and enciphers it with this build's script key into OUTPUT,\n"
    "the file the module loads when the plain script is absent (Gauges/Ostrane/sound_log).\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 written; 1 the script could not be read, compiled or written;\n"
    "2 a bad command line.\n",
    2, 2};

int appendChunk(lua_State*, const void* bytes, std::size_t size, void* data) {
  auto* chunk = static_cast<std::vector<std::uint8_t>*>(data);
  const auto* begin = static_cast<const std::uint8_t*>(bytes);
  chunk->insert(chunk->end(), begin, begin + size);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = tools::parseCommandLine(kTool, argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const auto& operands = std::get<std::vector<std::string>>(parsed);
  const std::string& script = operands[0];
  const std::string& output = operands[1];

  // Read first for the system's reason when the script cannot be read; the
  // interpreter then loads the file exactly as the module does.
  if (auto read = tools::readWholeFile(script); std::holds_alternative<tools::FileError>(read))
    return tools::failure(kTool, script + ": " + std::get<tools::FileError>(read).reason);

  std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
  if (!state) return tools::failure(kTool, "no memory for the interpreter");
  // The interpreter's message names the file and line ("Ostrane.lua:3: ...").
  if (luaL_loadfile(state.get(), script.c_str()) != 0) {
    const char* message = lua_tostring(state.get(), -1);
    return tools::failure(kTool, message != nullptr ? message : script + ": cannot be loaded");
  }
  std::vector<std::uint8_t> chunk;
  if (lua_dump(state.get(), appendChunk, &chunk) != 0 || chunk.empty())
    return tools::failure(kTool, script + ": cannot be compiled");
  const std::vector<std::uint8_t> enciphered = encipherScript(chunk.data(), chunk.size());
  if (enciphered.empty()) return tools::failure(kTool, script + ": cannot be enciphered");
  if (const auto error = tools::writeWholeFile(output, enciphered))
    return tools::failure(kTool, output + ": " + error->reason);
  return tools::kExitDone;
}
