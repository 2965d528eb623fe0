// The cipher of compiled aircraft scripts: AES-256 in CBC mode with an
// all-zero initialisation vector, over whole 16-byte blocks. The key is a
// build setting (QEV_SCRIPT_KEY) shared by the module and the script tool,
// which carry it only as pieces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

constexpr std::size_t kAesBlockBytes = 16;
constexpr std::size_t kScriptKeyBytes = 32;

using AesKey = std::array<std::uint8_t, kScriptKeyBytes>;
using AesBlock = std::array<std::uint8_t, kAesBlockBytes>;

// AES-256-CBC over whole blocks, no padding; none when size is not a whole
// number of blocks or the cipher library fails.
std::optional<std::vector<std::uint8_t>> aes256CbcDecrypt(const AesKey& key, const AesBlock& iv,
                                                          const std::uint8_t* data,
                                                          std::size_t size);
std::optional<std::vector<std::uint8_t>> aes256CbcEncrypt(const AesKey& key, const AesBlock& iv,
                                                          const std::uint8_t* data,
                                                          std::size_t size);

// Deciphers whole blocks of a compiled script with the build's key; pad
// bytes are left in place.
std::optional<std::vector<std::uint8_t>> decryptScript(const std::uint8_t* data, std::size_t size);

// Pads a compiled chunk to whole blocks (1 to 16 bytes, each holding the pad
// count, so the last byte gives it) and enciphers it with the build's key.
std::vector<std::uint8_t> encipherScript(const std::uint8_t* data, std::size_t size);
