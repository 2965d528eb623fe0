// What the script cipher needs from the platform's cryptography library:
// the block cipher itself (aes256CbcDecrypt and aes256CbcEncrypt of
// script_cipher.h) and a wipe of key copies that the optimiser cannot drop.
// One implementation a platform: OpenSSL, or the system's CNG on Windows.
#pragma once

#include "script/script_cipher.h"

void wipeKeyCopy(AesKey& key);
