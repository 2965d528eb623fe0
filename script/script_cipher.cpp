#include "script/script_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <string_view>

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

std::optional<std::vector<std::uint8_t>> runCbc(bool encrypt, const AesKey& key, const AesBlock& iv,
                                                const std::uint8_t* data, std::size_t size) {
  if (size % kAesBlockBytes != 0 || size > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                        encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // The script format carries its own pad count; the cipher adds none.
  EVP_CIPHER_CTX_set_padding(context.get(), 0);
  std::vector<std::uint8_t> out(size + kAesBlockBytes);
  int written = 0;
  int finalWritten = 0;
  if (size > 0 &&
      EVP_CipherUpdate(context.get(), out.data(), &written, data, static_cast<int>(size)) != 1)
    return std::nullopt;
  if (EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten) != 1)
    return std::nullopt;
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return out;
}

// The key lives in a working copy only while it is used.
template <typename Run>
auto withBuildKey(Run run) {
  AesKey key = kBuildKey;
  auto result = run(key);
  OPENSSL_cleanse(key.data(), key.size());
  return result;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> aes256CbcDecrypt(const AesKey& key, const AesBlock& iv,
                                                          const std::uint8_t* data,
                                                          std::size_t size) {
  return runCbc(false, key, iv, data, size);
}

std::optional<std::vector<std::uint8_t>> aes256CbcEncrypt(const AesKey& key, const AesBlock& iv,
                                                          const std::uint8_t* data,
                                                          std::size_t size) {
  return runCbc(true, key, iv, data, size);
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
