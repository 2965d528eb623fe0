// qev-scriptc [--target=x64|x86] SCRIPT.lua OUTPUT
//
// Compiles SCRIPT.lua to a Lua 5.1 chunk (as luac does) for the 64-bit or
// the 32-bit host's interpreter, pads it to whole cipher blocks and
// enciphers it with the build's script key into OUTPUT, for example
// Gauges/Ostrane/sound_log. "-" reads the script from standard input or
// writes the chunk to standard output.
#include <cstdint>
#include <iostream>
#include <lua.hpp>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "script/chunk_width.h"
#include "script/script_cipher.h"
#include "tools/common/command_line.h"
#include "tools/common/tool_files.h"

namespace {

constexpr std::string_view kTargetNames[] = {"x64", "x86"};
constexpr tools::ValueOption kTarget{"--target", kTargetNames};
constexpr tools::ValueOption kOptions[] = {kTarget};

// A chunk loads only in the interpreter of its size_t's width: without a
// target the tool writes its own interpreter's, as luac does.
constexpr std::uint8_t kOwnSizeT = sizeof(std::size_t);

constexpr tools::ToolSpec kTool{
    "qev-scriptc",
    "Usage: qev-scriptc [--target=x64|x86] SCRIPT.lua OUTPUT\n"
    "Compiles an aircraft script and enciphers it with this build's script key into OUTPUT,\n"
    "the file the module loads when the plain script is absent (Gauges/Ostrane/sound_log).\n"
    "SCRIPT.lua - reads the script from standard input, OUTPUT - writes the enciphered chunk\n"
    "to standard output. OUTPUT must not be the script itself. Says what it wrote.\n"
    "\n"
    "  --target=x64  a chunk for the 64-bit host's module (Prepar3D v4)\n"
    "  --target=x86  a chunk for the 32-bit host's module (Flight Simulator X)\n"
    "                (or --target x64, --target x86). Each module refuses the other's chunk.\n"
    "                Without a target: the chunk of this tool's own build, x64 from a 64-bit\n"
    "                tool, x86 from a 32-bit one.\n"
    "  --help        show this text\n"
    "  --version     show the version\n"
    "\n"
    "Exit status: 0 written; 1 the script could not be read, compiled or written;\n"
    "2 a bad command line.\n",
    2,
    2,
    {},
    kOptions};

int appendChunk(lua_State*, const void* bytes, std::size_t size, void* data) {
  auto* chunk = static_cast<std::vector<std::uint8_t>*>(data);
  const auto* begin = static_cast<const std::uint8_t*>(bytes);
  chunk->insert(chunk->end(), begin, begin + size);
  return 0;
}

// Loads the script's bytes as luaL_loadfile loads the file, as the module
// does with a plain script: a first line starting with '#' is left out but
// counted (a compiled chunk after it is loaded as it is), and the chunk is
// named as luaL_loadfile names it: "@SCRIPT.lua", or "=stdin" for standard
// input. So messages read "SCRIPT.lua:LINE: what" (or "stdin:LINE: what") and
// the compiled chunk is the same on every system.
int loadScript(lua_State* state, const std::vector<std::uint8_t>& bytes,
               const std::string& chunkName) {
  std::size_t start = 0;
  if (!bytes.empty() && bytes[0] == '#') {
    while (start < bytes.size() && bytes[start] != '\n') ++start;
    // A compiled chunk after that line is loaded from its first byte.
    if (start + 1 < bytes.size() && bytes[start + 1] == LUA_SIGNATURE[0]) ++start;
  }
  const auto* begin = reinterpret_cast<const char*>(bytes.data()) + start;
  return luaL_loadbuffer(state, begin, bytes.size() - start, chunkName.c_str());
}

// Why writing OUTPUT would destroy the script, if it would: the same file by
// any name, or the file a standard stream is.
std::optional<std::string> overwritesScript(const std::string& script, const std::string& output) {
  const bool fromInput = tools::namesStandardStream(script);
  const bool toOutput = tools::namesStandardStream(output);
  if (fromInput && toOutput) return std::nullopt;
  if (fromInput) {
    if (!tools::standardInputIs(output)) return std::nullopt;
    return "the output " + output + " is the file on standard input, which it would overwrite";
  }
  if (toOutput) {
    if (!tools::standardOutputIs(script)) return std::nullopt;
    return "standard output is the script " + script + ", which it would overwrite";
  }
  if (tools::inputNamedBy(output, std::span(&script, 1)) == nullptr) return std::nullopt;
  return "the output " + output + " is the script " + script + ", which it would overwrite";
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = tools::parseCommandLine(kTool, argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const auto& commandLine = std::get<tools::CommandLine>(parsed);
  const auto& operands = commandLine.operands;
  if (commandLine.values.size() > 1) return tools::usageError(kTool, "give one target");
  std::uint8_t sizeT = kOwnSizeT;
  for (const tools::GivenValue& target : commandLine.values) sizeT = target.value == "x64" ? 8 : 4;
  const std::string& script = operands[0];
  const std::string& output = operands[1];
  if (const auto overwritten = overwritesScript(script, output))
    return tools::usageError(kTool, *overwritten);

  const bool fromInput = tools::namesStandardStream(script);
  auto read = fromInput ? tools::readStandardInput() : tools::readWholeFile(script);
  const std::string scriptName = fromInput ? "standard input" : script;
  if (const auto* error = std::get_if<tools::FileError>(&read))
    return tools::failure(kTool, scriptName + ": " + error->reason);

  std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
  if (!state) return tools::failure(kTool, "no memory for the interpreter");
  const std::string chunkName = fromInput ? "=stdin" : "@" + script;
  if (loadScript(state.get(), std::get<std::vector<std::uint8_t>>(read), chunkName) != 0) {
    const char* message = lua_tostring(state.get(), -1);
    return tools::failure(kTool, message != nullptr ? message : scriptName + ": cannot be loaded");
  }
  std::vector<std::uint8_t> chunk;
  if (lua_dump(state.get(), appendChunk, &chunk) != 0 || chunk.empty())
    return tools::failure(kTool, scriptName + ": cannot be compiled");
  if (sizeT != kOwnSizeT) {
    RewrittenChunk rewritten = rewriteChunk(chunk, kOwnSizeT, sizeT);
    if (rewritten.fault != RewrittenChunk::Fault::None)
      return tools::failure(kTool, scriptName + ": too large for the 32-bit host's interpreter");
    chunk = std::move(rewritten.chunk);
  }
  const std::vector<std::uint8_t> enciphered = encipherScript(chunk.data(), chunk.size());
  if (enciphered.empty()) return tools::failure(kTool, scriptName + ": cannot be enciphered");

  // With the chunk on standard output, what the tool says goes to standard
  // error, so that a pipe reads the chunk alone.
  if (tools::namesStandardStream(output)) {
    if (const auto error = tools::writeStandardOutput(enciphered))
      return tools::failure(kTool, "standard output: " + error->reason);
    std::cerr << "qev-scriptc: wrote standard output (" << enciphered.size() << " bytes)"
              << std::endl;
    return tools::kExitDone;
  }
  if (const auto error = tools::writeWholeFile(output, enciphered))
    return tools::failure(kTool, output + ": " + error->reason);
  std::cout << "qev-scriptc: wrote " << output << " (" << enciphered.size() << " bytes)"
            << std::endl;
  return tools::kExitDone;
}
