// Whole-file reads and writes for the tools, failing with the operating
// system's reason ("No such file or directory", "Is a directory") so each
// error can name the file and why. Paths are the operands as given, in
// UTF-8; on Windows they reach the system through its wide (UTF-16) calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tools {

struct FileError {
  std::string reason;
};

// The path an operand names: its text is UTF-8 on every system.
std::filesystem::path operandPath(const std::string& operand);

// The file's bytes. A folder is refused before anything is read.
std::variant<std::vector<std::uint8_t>, FileError> readWholeFile(const std::string& path);

// Writes `bytes` as the whole file. A failed write removes what it left, so
// no half-written output remains to be taken for a good one.
std::optional<FileError> writeWholeFile(const std::string& path,
                                        std::span<const std::uint8_t> bytes);

// Whether two paths name one file of the system: links are followed and
// hard links are the same file, whatever the paths' text. A path that names
// no existing file is the same as no other.
bool sameFile(const std::string& a, const std::string& b);

// The first of `inputs` that `output` names; writing the output would
// destroy it.
const std::string* inputNamedBy(const std::string& output, std::span<const std::string> inputs);

// "-" as a file operand stands for standard input or output where a tool
// reads or writes one stream; where it takes only a named file, "-" is
// refused, so that no tool reads or writes a file called "-" by mistake.
bool namesStandardStream(const std::string& operand);
// The usage error for "-" where a named file is wanted: `what` says what
// cannot be a stream ("the pack cannot go to standard output").
std::string standardStreamRefused(std::string_view what);

// Standard input read whole, and bytes written to standard output, as they
// are on every system.
std::variant<std::vector<std::uint8_t>, FileError> readStandardInput();
std::optional<FileError> writeStandardOutput(std::span<const std::uint8_t> bytes);

// Whether standard input (output) is the file `path` names: writing to it
// would destroy what is read from it.
bool standardInputIs(const std::string& path);
bool standardOutputIs(const std::string& path);

}  // namespace tools
