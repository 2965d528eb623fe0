#include "script/compiled_script.h"

#include <cstdio>
#include <memory>

#include "script/script_cipher.h"

namespace {

bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  // Windows paths are wide: the narrow open would lose what the code page
  // cannot hold.
#if defined(_WIN32)
  std::FILE* opened = _wfopen(path.c_str(), L"rb");
#else
  std::FILE* opened = std::fopen(path.c_str(), "rb");
#endif
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(opened, std::fclose);
  if (!file) return false;
  std::uint8_t chunk[4096];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  return std::ferror(file.get()) == 0;
}

}  // namespace

bool CompiledScript::read(const std::filesystem::path& path) {
  ready_ = false;
  buffer_.clear();
  length_ = 0;
  position_ = 0;

  std::vector<std::uint8_t> enciphered;
  if (!readWholeFile(path, enciphered)) return false;
  if (enciphered.empty() || enciphered.size() % kAesBlockBytes != 0) return false;

  auto deciphered = decryptScript(enciphered.data(), enciphered.size());
  if (!deciphered) return false;
  // The pad count is trusted as far as the bytes go: a count larger than one
  // block still only shortens the chunk, and only one larger than the whole
  // file is refused.
  const std::size_t pad = deciphered->back();
  if (pad > deciphered->size()) return false;

  buffer_ = std::move(*deciphered);
  length_ = buffer_.size() - pad;
  ready_ = true;
  return true;
}

const char* CompiledScript::next(std::size_t* size) {
  if (!ready_) {
    *size = 0;
    return nullptr;
  }
  *size = length_ - position_;
  const char* bytes = reinterpret_cast<const char*>(buffer_.data()) + position_;
  position_ = length_;
  return bytes;
}

const char* compiledScriptReader(lua_State*, void* script, std::size_t* size) {
  return static_cast<CompiledScript*>(script)->next(size);
}
