// Ogg Vorbis streams encoded at test time, the PCM they decode to, and sound
// packs written to a temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/soundpack/pack_writer.h"

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// Mono frames in one stream buffer.
constexpr std::size_t kMonoFramesPerBuffer = 0x30000 / 2;

const Bytes& shortMono();    // 0.25 s at 44.1 kHz: well within one buffer
const Bytes& shortStereo();  // 0.2 s at 22.05 kHz
const Bytes& longMono();     // three and a half buffers at 44.1 kHz
const Bytes& emptyStream();  // headers only: no samples
const Bytes& corrupt();      // no Ogg stream at all
const Bytes& brokenBody();   // opens, then fails to read two thirds in

// What vorbisfile decodes the stream to, interleaved.
std::vector<std::int16_t> decode(const Bytes& ogg);

// A pack file of these entries in a fresh folder; returns the folder.
std::filesystem::path writePack(const std::vector<soundpack::PackSource>& sources);
std::filesystem::path writeFile(const Bytes& bytes);

}  // namespace fixtures
