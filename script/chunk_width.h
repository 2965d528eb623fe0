// Lua 5.1 chunks of the 64-bit and the 32-bit interpreter. On the x86 and
// x86-64 systems the hosts run on, the two differ only in the width of
// size_t: it is in the header (its 9th byte) and in every string's length
// (a function's source name, string constants, the names of locals and
// upvalues). Each interpreter refuses the other's chunks ("bad header in
// precompiled chunk"). rewriteChunk turns one layout into the other, so the
// script tool writes the chunk of either host, and a 64-bit process loads
// what a 32-bit interpreter loads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr std::size_t kChunkHeaderBytes = 12;

// The header of the chunks of the interpreter whose size_t has `sizeTBytes`
// bytes (4 or 8): "\x1bLua", version 5.1, the official format,
// little-endian, int 4, size_t, Instruction 4, lua_Number 8, not integral.
std::array<std::uint8_t, kChunkHeaderBytes> chunkHeader(std::uint8_t sizeTBytes);

struct RewrittenChunk {
  enum class Fault {
    // `chunk` is the whole chunk in the new layout, or, for a damaged chunk,
    // the part in front of the damage cut so that the new layout's loader
    // stops exactly where the old one's would, with the same message
    // ("unexpected end", "bad integer", "bad constant", "code too deep",
    // "bad code").
    None,
    // The header is not that of the old layout; nothing is rewritten.
    BadHeader,
    // `chunk` is the part in front of a count the 32-bit interpreter refuses
    // before it reads any more ("memory allocation error: block too big"),
    // where the 64-bit one would try to allocate it.
    TooBig,
    // A string too long for a 32-bit size_t; nothing the 32-bit interpreter
    // could load.
    TooLong,
  };
  std::vector<std::uint8_t> chunk;
  Fault fault = Fault::None;
};

// Rewrites a chunk of the interpreter with `fromSizeT`-byte size_t into the
// layout of the one with `toSizeT` bytes (each 4 or 8). Reads only within
// `chunk`, whatever it holds. A chunk shorter than its header is returned
// as it is, for the loader to find it short.
RewrittenChunk rewriteChunk(std::span<const std::uint8_t> chunk, std::uint8_t fromSizeT,
                            std::uint8_t toSizeT);
