// The aircraft's radio and navigation settings, carried from one run to the
// next: sampled every frame after the store's load, saved beside the
// maintenance log, and sent back to the host as client events at the next
// run's load.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "bridge/named_variable.h"
#include "platform/simconnect/SimConnect.h"

class RadioState {
 public:
  static constexpr std::size_t kSlotCount = 18;
  static constexpr std::size_t kFileSize = kSlotCount * sizeof(std::int32_t);
  using Record = std::array<std::int32_t, kSlotCount>;

  // Looks up the variables and maps the restoring events on the store's
  // connection, which must be open.
  void install(HANDLE connection);
  // Reads the variables into the record.
  void sample();
  // The record as the file holds it; none without an install (no variables
  // stand behind the record then).
  std::optional<std::vector<std::uint8_t>> fileBytes() const;
  // Reads the file into the record and sends it to the host. False when the
  // file is there but could not be read.
  bool restore(const std::filesystem::path& path);

  const Record& record() const { return record_; }

 private:
  void send(SIMCONNECT_CLIENT_EVENT_ID event, DWORD value) const;
  std::int64_t gyroDrift() const;

  std::array<AircraftVariable, kSlotCount> variables_{};
  AircraftVariable magneticHeading_;
  HANDLE connection_ = nullptr;
  bool installed_ = false;
  Record record_{};
};
