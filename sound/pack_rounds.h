// Whole rounds of a scrambled entry's words: 32 words in a row, the k-th
// rotated by the k-th of the pack's 32 amounts. Almost all of a pack is
// whole rounds, so this is where loading a pack spends its time.
#pragma once

#include <cstddef>
#include <cstdint>

// Unscrambles `rounds` rounds (128 bytes each) in place from `data`, the
// start of a round. Little-endian machines only: each word is taken as it
// lies in memory.
void unscrambleRounds(std::uint8_t* data, std::size_t rounds);
