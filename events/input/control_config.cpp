#include "events/input/control_config.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "events/input/config_word_notes.h"
#include "events/input/unknown_binding.h"
#include "platform/os/diagnostics.h"
#include "platform/os/os.h"
#include "platform/os/path_text.h"

namespace events {

namespace {

// The host's paths hold at most 259 units: UTF-16 units in the 64-bit build,
// bytes of the narrow path in the 32-bit one.
constexpr std::size_t kMaxPathUnits = 259;

std::size_t pathUnits(const std::filesystem::path& path) {
#ifdef _WIN32
  // Native paths are UTF-16 here; a path with no narrow form is too long
  // for a host that has only the narrow one.
#if QEV_HOST_32BIT
  try {
    return path.string().size();
  } catch (const std::exception&) {
    return kMaxPathUnits + 1;
  }
#else
  return path.native().size();
#endif
#else
  const std::string& bytes = path.native();
#if QEV_HOST_32BIT
  return bytes.size();
#else
  // UTF-8 to UTF-16: every lead byte is one unit, a four-byte sequence two.
  std::size_t units = 0;
  for (unsigned char byte : bytes) {
    if ((byte & 0xC0) != 0x80) ++units;
    if ((byte & 0xF8) == 0xF0) ++units;
  }
  return units;
#endif
#endif
}

// The opened file and its path as the maker is told it.
struct OpenConfig {
  std::ifstream file;
  std::string shownPath;
};

std::optional<OpenConfig> openConfig(const std::filesystem::path& documents, const char* hostFolder,
                                     const std::string& family) {
  const auto path = documents / "Qev" / hostFolder / family / "axisConfig.cfg";
  if (pathUnits(path) > kMaxPathUnits) return std::nullopt;
  // A folder opens for reading here but not on the host, where it is no file.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return std::nullopt;
  return OpenConfig{std::move(file), qev::os::pathText(path)};
}

// One line as text mode gives it: the CR of a CR LF line end is not part of it.
bool readLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!in.eof() && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::vector<std::string> splitWords(const std::string& line) {
  constexpr const char* kBlanks = " \t\r\n\v\f";
  std::vector<std::string> words;
  std::size_t start = line.find_first_not_of(kBlanks);
  while (start != std::string::npos) {
    const std::size_t end = line.find_first_of(kBlanks, start);
    words.push_back(line.substr(start, end - start));
    start = end == std::string::npos ? end : line.find_first_not_of(kBlanks, end);
  }
  return words;
}

// The line's words the reader passes over or takes without effect, each
// told with the file and line.
void noteWords(const std::string& path, std::size_t lineNumber,
               const std::vector<std::string>& notes) {
  for (const std::string& note : notes)
    qev::os::diagnostic(path + ":" + std::to_string(lineNumber) + ": " + note);
}

void readAxisLine(AxisTable& axes, const std::vector<std::string>& words) {
  AxisEntry& row = findAxisEntryByName(axes, words[0]);
  if (words.size() > 1) row.input = words[1];
  row.inverted = words.size() > 2 && words[2] == "True";
}

void readShortcutLine(ShortcutTable& shortcuts, const std::vector<std::string>& words) {
  ShortcutEntry& row = findShortcutEntryByName(shortcuts, words[0]);
  if (words.size() > 1) row.key = words[1];
  row.joystick = row.key.find("joystick") != std::string::npos;
}

// A line whose name no row of its section holds is skipped, and the maker
// told which line of which file it was.
void skipLine(const std::string& path, std::size_t lineNumber, std::string_view name,
              ConfigSection section) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool marked = lineNumber == 1 && name.starts_with(kByteOrderMark);
  qev::os::diagnostic(path + ":" + std::to_string(lineNumber) + ": " +
                      (marked ? byteOrderMarkMessage(name.substr(kByteOrderMark.size()), section)
                              : unknownBindingMessage(name, section)));
}

void readConfig(std::istream& in, const std::string& path, AxisTable& axes,
                ShortcutTable& shortcuts) {
  ConfigSection section = ConfigSection::kAxes;
  std::string line;
  for (std::size_t lineNumber = 1; readLine(in, line); ++lineNumber) {
    // The axis section ends at the first line with no characters at all.
    if (section == ConfigSection::kAxes && line.empty()) {
      section = ConfigSection::kKeys;
      continue;
    }
    const auto words = splitWords(line);
    if (words.empty()) continue;
    try {
      if (section == ConfigSection::kAxes) {
        readAxisLine(axes, words);
        noteWords(path, lineNumber, axisLineWordNotes(words));
      } else {
        readShortcutLine(shortcuts, words);
        noteWords(path, lineNumber, keyLineWordNotes(words));
      }
    } catch (const RowNotFound&) {
      skipLine(path, lineNumber, words[0], section);
    }
  }
}

}  // namespace

void loadAxisConfig(AxisTable& axes, ShortcutTable& shortcuts, const AircraftIdentity& identity) {
  const auto documents = qev::os::documentsFolder();
  if (!documents) return;
  const std::string family = identity.familyName();
  std::optional<OpenConfig> config;
  if (shortcuts.newerHost) config = openConfig(*documents, "P3D", family);
  if (!config) config = openConfig(*documents, "FSX", family);
  if (!config) return;

  clearAxisAssignments(axes);
  clearShortcutAssignments(shortcuts);
  readConfig(config->file, config->shownPath, axes, shortcuts);
}

}  // namespace events
