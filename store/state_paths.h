// Where the store keeps its files, under the user's Documents folder:
//
//   <Documents>/Qev/FSXOstrane.dat               global settings (the name the
//                                               stored files already carry)
//   <Documents>/Qev/FSX/<family>/<log file>       maintenance log
//   <Documents>/Qev/FSX/<family>/<log file>.bak1  backups, .bak1 the newest
//   ... .bak5
//   <Documents>/Qev/FSX/<family>/<log file>.f     radio settings
#pragma once

#include <filesystem>

struct StatePaths {
  static constexpr int kBackupCount = 5;

  std::filesystem::path log;
  std::filesystem::path radio;
  std::filesystem::path globalSettings;

  // Backup 1 to kBackupCount.
  std::filesystem::path backup(int number) const;

  bool empty() const { return log.empty(); }

  // Builds the paths and creates their folders; a folder that exists or
  // cannot be made is passed over (the file operations then fail quietly).
  static StatePaths build(const std::filesystem::path& documents,
                          const std::filesystem::path& familyName,
                          const std::filesystem::path& logFileName);
};
