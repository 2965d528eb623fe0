// What the script cipher needs from the platform's cryptography library:
// the block cipher itself, behind aes256CbcDecrypt and aes256CbcEncrypt of
// script_cipher.h, and a wipe of key copies that the optimiser cannot drop.
// One implementation a platform: OpenSSL, or the system's CNG on Windows.
#pragma once

#include "script/script_cipher.h"

// AES-256-CBC without padding over `size` bytes (a whole number of blocks);
// none when the library fails.
std::optional<std::vector<std::uint8_t>> aes256Cbc(bool encrypt, const AesKey& key,
                                                   const AesBlock& iv, const std::uint8_t* data,
                                                   std::size_t size);

void wipeKeyCopy(AesKey& key);
