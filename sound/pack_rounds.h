// Whole rounds of a scrambled entry's words: 32 words in a row, the k-th
// rotated by the k-th of the pack's 32 amounts. Almost all of a pack is
// whole rounds, so this is where loading a pack spends its time.
#pragma once

#include <cstddef>
#include <cstdint>

// Unscrambles `rounds` rounds (128 bytes each) in place from `data`, the
// start of a round, the fastest way this processor has. Little-endian
// machines only: each word is taken as it lies in memory.
void unscrambleRounds(std::uint8_t* data, std::size_t rounds);

// The ways unscrambleRounds chooses from, each giving the same bytes: a word
// at a time on any processor, and eight at a time where it has AVX2
// (hasAvx2Rounds()).
void unscrambleRoundsWordByWord(std::uint8_t* data, std::size_t rounds);
bool hasAvx2Rounds();
void unscrambleRoundsAvx2(std::uint8_t* data, std::size_t rounds);
