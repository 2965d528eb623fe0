// The cipher on a platform without OpenSSL, until its system cipher joins
// the build: every call fails, so the module reports an enciphered script
// as unreadable instead of running bytes it could not decipher.
#include "script/script_cipher.h"

std::optional<std::vector<std::uint8_t>> aes256CbcDecrypt(const AesKey&, const AesBlock&,
                                                          const std::uint8_t*, std::size_t) {
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> aes256CbcEncrypt(const AesKey&, const AesBlock&,
                                                          const std::uint8_t*, std::size_t) {
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> decryptScript(const std::uint8_t*, std::size_t) {
  return std::nullopt;
}

std::vector<std::uint8_t> encipherScript(const std::uint8_t*, std::size_t) { return {}; }
