// The byte layouts of the store's files. Every value is a little-endian
// 64-bit float; the files have no header.
//
//   maintenance log   the log values in log order, then the script's blob
//   flight companion  "CarbFilterOnSwitch", then the script's blob (808 bytes)
//   global settings   the three global values (24 bytes)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "store/script_state_blob.h"

inline constexpr std::size_t kValueSize = 8;
inline constexpr std::size_t kBlobSize = kScriptStateCount * kValueSize;
inline constexpr std::size_t kCompanionSize = kValueSize + kBlobSize;
inline constexpr std::size_t kGlobalSettingsCount = 3;
inline constexpr std::size_t kGlobalSettingsSize = kGlobalSettingsCount * kValueSize;

void appendFloat64(std::vector<std::uint8_t>& out, double value);
// The value at `offset`; the caller keeps offset + 8 within `bytes`.
double float64At(std::span<const std::uint8_t> bytes, std::size_t offset);

// Where a log's parts lie, from its size alone: the last 800 bytes are the
// blob and everything before it values, so logs of the other build or of an
// older version load as far as they reach.
struct MaintenanceLogLayout {
  std::size_t valuesInFile = 0;
  std::size_t valuesToSet = 0;  // at most this build's log count
  std::uint64_t blobOffset = 0;

  static MaintenanceLogLayout forFileSize(std::uint64_t size, std::size_t logCount);
};

std::vector<std::uint8_t> encodeMaintenanceLog(std::span<const double> values,
                                               const ScriptStateBlob& blob);

// The blob from up to 800 bytes; bytes beyond the end of the file read as zero.
ScriptStateBlob decodeBlob(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> encodeFlightCompanion(double carbFilterOnSwitch,
                                                const ScriptStateBlob& blob);

std::vector<std::uint8_t> encodeGlobalSettings(
    const std::array<double, kGlobalSettingsCount>& values);
std::array<double, kGlobalSettingsCount> decodeGlobalSettings(std::span<const std::uint8_t> bytes);
