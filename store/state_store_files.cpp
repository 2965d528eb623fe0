// The store's load and save operations on its files.
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>

#include "platform/os/diagnostics.h"
#include "platform/os/file_system.h"
#include "platform/os/os.h"
#include "store/flight_file_names.h"
#include "store/script_state_blob.h"
#include "store/state_file.h"
#include "store/state_store.h"

namespace {

constexpr char kSaveLogFunction[] = "LuaSaveLog";
constexpr char kLoadLogFunction[] = "LuaLoadLog";
constexpr char kSaveFlightFunction[] = "LuaSaveFlight";
constexpr char kLoadFlightFunction[] = "LuaLoadFlight";

constexpr std::size_t kPayloadStation = 1;

}  // namespace

// Without a Documents folder the paths stay empty and no file is read or
// written.
void StateStore::buildPaths() {
  const auto documents = qev::os::documentsFolder();
  if (!documents) {
    paths_ = {};
    return;
  }
  paths_ = StatePaths::build(*documents, identity_->familyName(), identity_->logFileName());
}

// Shifts the backups by one and puts the log in backup 1, so the oldest of
// five generations falls off. The log is copied aside first: without a log
// that can be copied there is nothing to keep, and the backups stay as they
// are. A generation that cannot move on (its move failed, reported) stops
// the rotation there: moving the newer ones on would write over it.
void StateStore::rotateBackups() {
  if (paths_.empty()) return;
  saves_->post([paths = paths_] {
    std::filesystem::path staged = paths.backup(1);
    staged += ".new";
    if (!copyStateFile(paths.log, staged)) return;
    for (int number = StatePaths::kBackupCount; number > 1; --number) {
      if (moveStateFile(paths.backup(number - 1), paths.backup(number)) == StateFileMove::Failed) {
        static_cast<void>(qev::os::removeFile(staged));
        return;
      }
    }
    moveStateFile(staged, paths.backup(1));
  });
}

void StateStore::queueWrite(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
  saves_->post([path, bytes = std::move(bytes)] { writeStateFile(path, bytes); });
}

// Nothing is set unless the whole log could be read.
void StateStore::loadLog() {
  StateFileReader file(paths_.log);
  const auto layout = MaintenanceLogLayout::forFileSize(file.size(), kLogValueCount);
  const auto values = file.read(0, layout.valuesToSet * kValueSize);
  const auto blob = values ? file.read(layout.blobOffset, kBlobSize) : std::nullopt;
  if (file.unreadable()) unreadable_.add(paths_.log);
  if (!blob) return;
  for (std::size_t i = 0; i < layout.valuesToSet; ++i) {
    persisted_[1 + i].set(float64At(*values, i * kValueSize));
  }
  giveScriptState(*scripts_, kLoadLogFunction, decodeBlob(*blob));
}

void StateStore::loadFlightCompanion() {
  if (flightPath_.empty()) return;
  const std::filesystem::path path = localPath(flightPath_);
  StateFileReader file(path);
  const auto bytes = file.size() == kCompanionSize ? file.read(0, kCompanionSize) : std::nullopt;
  if (file.unreadable()) unreadable_.add(path);
  if (!bytes || bytes->size() != kCompanionSize) return;
  persisted_[kCompanionVariable].set(float64At(*bytes, 0));
  giveScriptState(*scripts_, kLoadFlightFunction,
                  decodeBlob(std::span(*bytes).subspan(kValueSize)));
}

// A payload of 0 or less (or not a number) is not a setting: the panel's own
// value stays.
void StateStore::loadGlobalSettings() {
  StateFileReader file(paths_.globalSettings);
  const auto bytes =
      file.size() == kGlobalSettingsSize ? file.read(0, kGlobalSettingsSize) : std::nullopt;
  if (file.unreadable()) unreadable_.add(paths_.globalSettings);
  if (!bytes || bytes->size() != kGlobalSettingsSize) return;
  const auto values = decodeGlobalSettings(*bytes);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i == kPayloadStation && !(values[i] > 0)) continue;
    globalSettings_[i].set(values[i]);
  }
}

void StateStore::loadRadio() {
  if (!radio_.restore(paths_.radio)) unreadable_.add(paths_.radio);
}

// A save that runs out of memory before its bytes are queued (the script's
// table, the bytes, the queue's entry) writes nothing: it is a failed write
// of its file, and the saves after it still run.
void StateStore::saveLog(SaveMoment moment) {
  if (!loaded_ || paths_.empty()) return;
  failedWithoutMemory(paths_.log, [&] {
    if (!unreadable_.mayWrite(paths_.log)) return;
    const auto table = askScriptState(*scripts_, kSaveLogFunction, moment);
    if (!table) return;
    const auto blob = blobToStore(*table);
    if (!blob) {
      tellLogNotKept((*table)[kScriptStateCount]);
      return;
    }
    std::array<double, kLogValueCount> values;
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = persisted_[1 + i].get();
    queueWrite(paths_.log, encodeMaintenanceLog(values, *blob));
  });
}

// A table without the flag is the script's way to skip a save, and also the
// mistake of a flag that is not the number 1 (true, say): the maker's own
// "saved" line would print while no log is written, so the first one is told.
void StateStore::tellLogNotKept(double flag) {
  if (toldLogNotKept_) return;
  toldLogNotKept_ = true;
  std::string read = "NaN";
  if (!std::isnan(flag)) {
    std::array<char, 32> text{};
    read.assign(text.data(), std::to_chars(text.data(), text.data() + text.size(), flag).ptr);
  }
  qev::os::diagnostic(std::string(kSaveLogFunction) + " returned entry 100 as " + read +
                      ", not the number 1: the maintenance log is not kept (true, nil or any "
                      "other value that is not a number reads as 0)");
}

void StateStore::saveFlightCompanion(const std::string& hostPath) {
  const std::filesystem::path path = localPath(hostPath);
  failedWithoutMemory(path, [&] {
    if (!unreadable_.mayWrite(path)) return;
    const auto table = askScriptState(*scripts_, kSaveFlightFunction, SaveMoment::InFlight);
    const auto blob = table ? blobToStore(*table) : std::nullopt;
    if (!blob) return;
    queueWrite(path, encodeFlightCompanion(persisted_[kCompanionVariable].get(), *blob));
  });
}

void StateStore::saveGlobalSettings() {
  if (paths_.empty()) return;
  failedWithoutMemory(paths_.globalSettings, [&] {
    if (!unreadable_.mayWrite(paths_.globalSettings)) return;
    std::array<double, kGlobalSettingsCount> values;
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = globalSettings_[i].get();
    queueWrite(paths_.globalSettings, encodeGlobalSettings(values));
  });
}

void StateStore::saveRadio() {
  if (paths_.radio.empty()) return;
  failedWithoutMemory(paths_.radio, [&] {
    if (!unreadable_.mayWrite(paths_.radio)) return;
    if (auto bytes = radio_.fileBytes()) queueWrite(paths_.radio, std::move(*bytes));
  });
}
