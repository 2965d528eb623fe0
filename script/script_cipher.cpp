#include "script/script_cipher.h"

#include "script/script_cipher_backend.h"
// Made by the build from its script key (script/CMakeLists.txt).
#include "script/script_key_pieces.h"

namespace {

// The key is built from its pieces for each use and lives in a working copy
// only while it is used. The pieces are read through volatile, so the
// optimiser cannot XOR them into the whole key at compile time and leave
// that in the binary.
template <typename Run>
auto withBuildKey(Run run) {
  AesKey key{};
  for (const auto& piece : SCRIPT_KEY_PIECES) {
    const volatile std::uint8_t* bytes = piece.data();
    for (std::size_t i = 0; i < kScriptKeyBytes; ++i) key[i] ^= bytes[i];
  }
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
