// The compiled-script reader and the chunk loader behind it. The first byte
// chooses what the rest is: the enciphered file as it lies on disk (the
// reader's block and pad checks), or the deciphered chunk, enciphered here
// with the build's key so the interpreter's loader sees the fuzzed bytes
// themselves (bit 0); and the host whose chunks load: this system's own,
// or the 32-bit host's, whose chunks are rewritten for this interpreter
// first (bit 1). The chunk is loaded, never run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "script/compiled_script.h"
#include "script/script_cipher.h"

namespace {

// A damaged chunk can declare counts of billions; the loader asks for them
// before it finds the chunk too short. Such a request fails here as it would
// on a host without the memory, which the loader must survive; no chunk of
// the fuzzer's size needs anywhere near this much.
constexpr std::size_t kMostAllocated = 64 << 20;

void* boundedAlloc(void*, void* block, std::size_t, std::size_t size) {
  if (size == 0) {
    std::free(block);
    return nullptr;
  }
  if (size > kMostAllocated) return nullptr;
  return std::realloc(block, size);
}

struct Load {
  CompiledScript* script;
  std::uint8_t hostSizeT;
};

// Protected, as the module loads: a refusal's message is made in the state.
int loadScript(lua_State* state) {
  const auto* load = static_cast<Load*>(lua_touserdata(state, 1));
  loadCompiledScript(state, *load->script, "Script", load->hostSizeT);
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder folder("compiled_script");
  if (size == 0) return 0;
  const bool asChunk = (data[0] & 1) != 0;
  const std::uint8_t hostSizeT = (data[0] & 2) != 0 ? 4 : sizeof(std::size_t);
  ++data;
  --size;

  const auto file = folder.path() / "sound_log";
  if (asChunk) {
    const std::vector<std::uint8_t> enciphered = encipherScript(data, size);
    fuzz::writeBytes(file, enciphered.data(), enciphered.size());
  } else {
    fuzz::writeBytes(file, data, size);
  }

  CompiledScript script;
  if (!script.read(file)) return 0;
  lua_State* state = lua_newstate(boundedAlloc, nullptr);
  if (state == nullptr) return 0;
  Load load{&script, hostSizeT};
  lua_cpcall(state, loadScript, &load);
  lua_close(state);
  return 0;
}
