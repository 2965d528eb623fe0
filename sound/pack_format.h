// The scrambling of "Sounds.pk": each stored 32-bit little-endian word is the
// plain word rotated right by its amount. The amounts are build settings
// (QEV_PACK_ROTATIONS, QEV_PACK_COUNT_ROTATION) shared by the module and the
// packer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#ifndef QEV_PACK_ROTATIONS
#error "QEV_PACK_ROTATIONS is a build setting"
#endif
#ifndef QEV_PACK_COUNT_ROTATION
#error "QEV_PACK_COUNT_ROTATION is a build setting"
#endif

// Rotation amounts, used modulo 32: index word k and data word j (counted
// from each entry's start) use kPackRotations[k % 32] and [j % 32].
inline constexpr std::array kPackRotations = std::to_array<std::uint32_t>({QEV_PACK_ROTATIONS});
static_assert(kPackRotations.size() == 32, "QEV_PACK_ROTATIONS holds 32 amounts");
inline constexpr std::uint32_t kPackCountRotation = QEV_PACK_COUNT_ROTATION;

constexpr std::uint32_t rotateLeft(std::uint32_t word, std::uint32_t amount) {
  amount %= 32;
  return amount == 0 ? word : (word << amount) | (word >> (32 - amount));
}

constexpr std::uint32_t rotateRight(std::uint32_t word, std::uint32_t amount) {
  amount %= 32;
  return amount == 0 ? word : (word >> amount) | (word << (32 - amount));
}

constexpr std::uint32_t packRotation(std::size_t word) { return kPackRotations[word % 32]; }

inline std::uint32_t loadWord(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

inline void storeWord(std::uint8_t* bytes, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
}
