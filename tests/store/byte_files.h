// Whole files as byte vectors, for the store's binary formats.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "store/state_formats.h"

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 64-bit float at `offset` of the file; none when the file is missing or
// ends before the value does, so that a check of a file that was not written
// fails rather than reading past the end of its bytes.
inline std::optional<double> fileValueAt(const std::filesystem::path& path, std::size_t offset) {
  const std::vector<std::uint8_t> bytes = fileBytes(path);
  if (bytes.size() < offset || bytes.size() - offset < kValueSize) return std::nullopt;
  return float64At(bytes, offset);
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}
