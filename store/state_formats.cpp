/*
 * Converts between doubles and the store's file bytes. appendFloat64 and float64At write and read
 * one value as eight little-endian bytes, and the encoders and decoders chain them over a log's
 * values, the blob, the companion's switch value or the three global settings. forFileSize works
 * out from a log's size where the blob starts, and that offset is where decodeBlob's bytes are
 * read from.
 */
#include "store/state_formats.h"

#include <algorithm>
#include <bit>

void appendFloat64(std::vector<std::uint8_t>& out, double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  // The lowest byte goes first and the bits shift right by 8 each round, so the output is
  // little-endian whatever the machine's own byte order.
  for (std::size_t i = 0; i < kValueSize; ++i, bits >>= 8) {
    out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  }
}

double float64At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint64_t bits = 0;
  // i runs from 7 down to 0, so the byte at offset + 7 ends up as the highest byte.
  for (std::size_t i = kValueSize; i-- > 0;) bits = (bits << 8) | bytes[offset + i];
  return std::bit_cast<double>(bits);
}

MaintenanceLogLayout MaintenanceLogLayout::forFileSize(std::uint64_t size, std::size_t logCount) {
  MaintenanceLogLayout layout;
  // A 1000-byte log gives 125 values, with any partial value dropped by the division. That puts 25
  // values before the blob, which starts at offset 200, and a log count of 20 sets only 20 of
  // them. A file of 800 bytes or less gives no values and puts the blob at offset 0.
  const std::uint64_t values = size / kValueSize;
  if (values > kScriptStateCount) {
    layout.valuesInFile = static_cast<std::size_t>(values - kScriptStateCount);
  }
  layout.valuesToSet = std::min(layout.valuesInFile, logCount);
  layout.blobOffset = static_cast<std::uint64_t>(layout.valuesInFile) * kValueSize;
  return layout;
}

std::vector<std::uint8_t> encodeMaintenanceLog(std::span<const double> values,
                                               const ScriptStateBlob& blob) {
  std::vector<std::uint8_t> out;
  out.reserve((values.size() + blob.size()) * kValueSize);
  for (double value : values) appendFloat64(out, value);
  for (double value : blob) appendFloat64(out, value);
  return out;
}

ScriptStateBlob decodeBlob(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, kBlobSize> padded{};
  // At most 800 bytes are copied into the zeroed buffer, so float64At never reads past it,
  // whatever the input length.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kBlobSize), padded.begin());
  ScriptStateBlob blob{};
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = float64At(padded, i * kValueSize);
  return blob;
}

std::vector<std::uint8_t> encodeFlightCompanion(double carbFilterOnSwitch,
                                                const ScriptStateBlob& blob) {
  std::vector<std::uint8_t> out;
  out.reserve(kCompanionSize);
  appendFloat64(out, carbFilterOnSwitch);
  for (double value : blob) appendFloat64(out, value);
  return out;
}

std::vector<std::uint8_t> encodeGlobalSettings(
    const std::array<double, kGlobalSettingsCount>& values) {
  std::vector<std::uint8_t> out;
  out.reserve(kGlobalSettingsSize);
  for (double value : values) appendFloat64(out, value);
  return out;
}

std::array<double, kGlobalSettingsCount> decodeGlobalSettings(std::span<const std::uint8_t> bytes) {
  std::array<double, kGlobalSettingsCount> values{};
  // Reads offsets 0, 8 and 16, so `bytes` must hold at least 24 bytes, under float64At's rule.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = float64At(bytes, i * kValueSize);
  return values;
}
