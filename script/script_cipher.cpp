#include "script/script_cipher.h"

#include <string_view>

#include "script/script_cipher_backend.h"

#ifndef QEV_SCRIPT_KEY_HEX
#error "QEV_SCRIPT_KEY_HEX (the script key, 64 hex digits) comes from the build"
#endif

namespace {

consteval std::uint8_t hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  throw "the script key holds a character that is not a hex digit";
}

consteval AesKey parseKey(std::string_view hex) {
  if (hex.size() != 2 * kScriptKeyBytes) throw "the script key must be 64 hex digits";
  AesKey key{};
  for (std::size_t i = 0; i < kScriptKeyBytes; ++i)
    key[i] = static_cast<std::uint8_t>(hexDigit(hex[2 * i]) << 4 | hexDigit(hex[2 * i + 1]));
  return key;
}

constexpr AesKey kBuildKey = parseKey(QEV_SCRIPT_KEY_HEX);

// The key lives in a working copy only while it is used.
template <typename Run>
auto withBuildKey(Run run) {
  AesKey key = kBuildKey;
  auto result = run(key);
  wipeKeyCopy(key);
  return result;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> aes256CbcDecrypt(const AesKey& key, const AesBlock& iv,
                                                          const std::uint8_t* data,
                                                          std::size_t size) {
  return aes256Cbc(false, key, iv, data, size);
}

std::optional<std::vector<std::uint8_t>> aes256CbcEncrypt(const AesKey& key, const AesBlock& iv,
                                                          const std::uint8_t* data,
                                                          std::size_t size) {
  return aes256Cbc(true, key, iv, data, size);
}

std::optional<std::vector<std::uint8_t>> decryptScript(const std::uint8_t* data, std::size_t size) {
  return withBuildKey(
      [&](const AesKey& key) { return aes256CbcDecrypt(key, AesBlock{}, data, size); });
}

std::vector<std::uint8_t> encipherScript(const std::uint8_t* data, std::size_t size) {
  const std::size_t pad = kAesBlockBytes - size % kAesBlockBytes;
  std::vector<std::uint8_t> padded(data, data + size);
  padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
  auto enciphered = withBuildKey([&](const AesKey& key) {
    return aes256CbcEncrypt(key, AesBlock{}, padded.data(), padded.size());
  });
  return enciphered ? *enciphered : std::vector<std::uint8_t>{};
}
