// What the module tells the maker of a compiled script that gives no script:
// the texts that follow its path in the diagnostic line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "script/compiled_script.h"

// The other host's chunk, which the loader refuses with "bad header": which
// one it is, and what makes this module's. Empty for this host's chunk and
// for what is no chunk.
std::string otherHostChunkHint(std::optional<std::uint8_t> sizeT);

// Why a compiled script that exists gave nothing to load; `plain` is the
// plain script's path, where the aircraft reads source from.
std::string compiledReadProblem(const CompiledScript& script, const std::filesystem::path& plain);

// Why a compiled script the loader refused with `loaderMessage` does not load.
std::string compiledLoadProblem(const CompiledScript& script, const std::string& loaderMessage,
                                const std::filesystem::path& plain);
