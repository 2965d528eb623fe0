// Where a run's output goes, from the path the user gave: standard output
// ("-"), a file written in place (a FIFO or a device such as a terminal or
// /dev/null, which a rename would replace), or a regular file or new path,
// staged beside it and renamed over it once the run has ended
// (staged_file.h). A link is followed to its target, so the link stays.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace simhost {

enum class OutputKind {
  StandardOutput,
  InPlace,  // opened and written as it is
  Staged,   // written to FILE.tmp beside `path`, then renamed over it
};

struct OutputPlace {
  OutputKind kind = OutputKind::Staged;
  std::filesystem::path path;  // for Staged, the regular file (or new path) the links lead to
};

// "-", which stands for standard output rather than a file of that name.
inline bool namesStandardOutput(const std::filesystem::path& given) { return given == "-"; }

// None, with the operating system's reason, for a folder, a loop of links or
// a path that cannot be examined.
std::optional<OutputPlace> outputPlace(const std::filesystem::path& given, std::string& reason);

// Whether two outputs would land in the same file: the same file by identity
// where both exist, else the same path once the folders' links are resolved.
bool sameOutputFile(const OutputPlace& a, const OutputPlace& b);

}  // namespace simhost
