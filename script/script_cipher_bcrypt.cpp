// The block cipher through the system's cryptography (CNG), so the Windows
// module carries no cryptography library of its own.
#include <windows.h>
// windows.h first: bcrypt.h relies on its types.
#include <bcrypt.h>

#include <cstdint>

#include "script/script_cipher_backend.h"

namespace {

class AlgorithmHandle {
 public:
  AlgorithmHandle() = default;
  ~AlgorithmHandle() {
    if (handle_ != nullptr) BCryptCloseAlgorithmProvider(handle_, 0);
  }
  AlgorithmHandle(const AlgorithmHandle&) = delete;
  AlgorithmHandle& operator=(const AlgorithmHandle&) = delete;
  BCRYPT_ALG_HANDLE* out() { return &handle_; }
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

class KeyHandle {
 public:
  KeyHandle() = default;
  ~KeyHandle() {
    if (handle_ != nullptr) BCryptDestroyKey(handle_);
  }
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
  BCRYPT_KEY_HANDLE* out() { return &handle_; }
  BCRYPT_KEY_HANDLE get() const { return handle_; }

 private:
  BCRYPT_KEY_HANDLE handle_ = nullptr;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> aes256Cbc(bool encrypt, const AesKey& key,
                                                   const AesBlock& iv, const std::uint8_t* data,
                                                   std::size_t size) {
  if (size % kAesBlockBytes != 0 || size > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  AlgorithmHandle algorithm;
  if (!BCRYPT_SUCCESS(
          BCryptOpenAlgorithmProvider(algorithm.out(), BCRYPT_AES_ALGORITHM, nullptr, 0)))
    return std::nullopt;
  static constexpr wchar_t kCbc[] = BCRYPT_CHAIN_MODE_CBC;
  if (!BCRYPT_SUCCESS(BCryptSetProperty(algorithm.get(), BCRYPT_CHAINING_MODE,
                                        reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(kCbc)),
                                        sizeof(kCbc), 0)))
    return std::nullopt;
  // CNG keeps its own copy of the key material inside the key object; the
  // caller's copy is not modified.
  AesKey secret = key;
  KeyHandle keyHandle;
  const NTSTATUS keyStatus = BCryptGenerateSymmetricKey(algorithm.get(), keyHandle.out(), nullptr,
                                                        0, secret.data(), secret.size(), 0);
  wipeKeyCopy(secret);
  if (!BCRYPT_SUCCESS(keyStatus)) return std::nullopt;
  std::vector<std::uint8_t> out(size);
  if (size == 0) return out;
  // CNG advances the vector in place; the caller's stays as given. The input
  // is only read, whatever the non-const parameter says.
  AesBlock chain = iv;
  std::vector<std::uint8_t> in(data, data + size);
  ULONG written = 0;
  const auto length = static_cast<ULONG>(size);
  const NTSTATUS status =
      encrypt ? BCryptEncrypt(keyHandle.get(), in.data(), length, nullptr, chain.data(),
                              chain.size(), out.data(), length, &written, 0)
              : BCryptDecrypt(keyHandle.get(), in.data(), length, nullptr, chain.data(),
                              chain.size(), out.data(), length, &written, 0);
  if (!BCRYPT_SUCCESS(status) || written != length) return std::nullopt;
  return out;
}

void wipeKeyCopy(AesKey& key) { SecureZeroMemory(key.data(), key.size()); }
