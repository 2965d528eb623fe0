/*
 * Runs AES-256-CBC through OpenSSL's EVP interface with padding turned off, so the output is
 * exactly as long as the input, and wipes key copies with OPENSSL_cleanse.
 */
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdint>
#include <memory>

#include "script/script_cipher_backend.h"

std::optional<std::vector<std::uint8_t>> aes256Cbc(bool encrypt, const AesKey& key,
                                                   const AesBlock& iv, const std::uint8_t* data,
                                                   std::size_t size) {
  // Sizes above INT32_MAX are refused because EVP takes the length as an int.
  if (size % kAesBlockBytes != 0 || size > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                        encrypt ? 1 : 0) != 1)
    return std::nullopt;
  // The script format carries its own pad count; the cipher adds none.
  EVP_CIPHER_CTX_set_padding(context.get(), 0);
  // One block of slack beyond the input leaves room for EVP's writes; the resize below trims the
  // vector to what was actually written.
  std::vector<std::uint8_t> out(size + kAesBlockBytes);
  int written = 0;
  int finalWritten = 0;
  // An empty input skips the update, and the result is then whatever the final step writes.
  if (size > 0 &&
      EVP_CipherUpdate(context.get(), out.data(), &written, data, static_cast<int>(size)) != 1)
    return std::nullopt;
  // With padding off and whole blocks, the final step writes nothing here.
  if (EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten) != 1)
    return std::nullopt;
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return out;
}

void wipeKeyCopy(AesKey& key) { OPENSSL_cleanse(key.data(), key.size()); }
