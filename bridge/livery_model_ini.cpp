#include "bridge/livery_model_ini.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "bridge/named_variable.h"
#include "platform/os/diagnostics.h"
#include "platform/os/file_system.h"
#include "platform/os/host_narrow_text.h"
#include "platform/os/private_profile.h"

namespace {

constexpr int kMaxLiveries = 1000;
constexpr std::size_t kValueBufferSize = 256;
constexpr std::size_t kSectionBufferSize = 4096;

// The value's leading integer as the C runtime's atoi reads it (leading
// blanks, a sign, then digits; none gives 0), but a number beyond the int32
// range stops at its nearest end instead of being undefined.
std::int32_t leadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A texture suffix that names one folder beside aircraft.cfg; one with a
// separator would lead the reader out of the aircraft's folder.
bool isFolderSuffix(const std::string& texture) {
  return texture.find_first_of("\\/") == std::string::npos;
}

// Why aircraft.cfg held no section for the title when the file itself is
// the cause: it is missing or cannot be read, said with where it was looked
// for, as a relative name is taken from the host's folder.
std::optional<std::string> unreadableCause(const std::string& cfgPath) {
  const std::string place = qev::os::profileFileLocation(cfgPath);
  std::error_code error;
  if (qev::os::readFileRange(qev::os::windowsPath(cfgPath), 0, 1, error)) return std::nullopt;
  if (qev::os::isMissing(error)) return " is missing (looked for at " + place + ")";
  return " cannot be read (" + place + ": " + error.message() + ")";
}

// Whether a section cut after `size` bytes lost no more of its last line than
// the NUL that ends it: read with one byte more, the section shows that NUL.
bool cutAtLineEnd(const std::string& modelIniPath, std::size_t size) {
  std::array<char, kSectionBufferSize + 1> wider;
  return qev::os::privateProfileSection(modelIniPath, "model", wider) > size && wider[size] == '\0';
}

}  // namespace

std::string readProfileString(const std::string& filePath, const std::string& section,
                              const std::string& key) {
  return qev::os::privateProfileString(filePath, section, key, kValueBufferSize);
}

void LiveryModelIni::loadForTitle(const std::string& aircraftFolder,
                                  const std::string& aircraftTitle) {
  const std::string cfgPath = aircraftFolder + "\\" + "aircraft.cfg";
  for (int i = 0; i < kMaxLiveries; ++i) {
    const std::string section = "fltsim." + std::to_string(i);
    const std::string title = readProfileString(cfgPath, section, "title");
    // The match comes first: an empty aircraft title takes the first section
    // without a title.
    if (title == aircraftTitle) {
      const std::string texture = readProfileString(cfgPath, section, "texture");
      if (isFolderSuffix(texture))
        applyModelSection(aircraftFolder + "\\texture." + texture + "\\" + "model.ini");
      return;
    }
    if (title.empty()) break;
  }
  constexpr std::string_view kNothingRead = "; no livery's model.ini is read";
  // The host's narrow texts, shown as the messages' UTF-8.
  const std::string cfgText = qev::os::utf8FromHostNarrowText(cfgPath);
  if (const auto cause = unreadableCause(cfgPath)) {
    qev::os::diagnostic(cfgText + *cause + std::string(kNothingRead));
    return;
  }
  // The host flies a livery of this file, so a title it does not hold is
  // most often a stand-in host's title spelt otherwise.
  qev::os::diagnostic(cfgText + ": no [fltsim.N] section has the aircraft's title \"" +
                      qev::os::utf8FromHostNarrowText(aircraftTitle) + "\" (letter case counts)" +
                      std::string(kNothingRead));
}

void LiveryModelIni::applyModelSection(const std::string& modelIniPath) {
  std::array<char, kSectionBufferSize> buffer;
  const std::size_t size = qev::os::privateProfileSection(modelIniPath, "model", buffer);
  std::string_view lines(buffer.data(), size);
  // A section too long for the buffer ends inside its last line, whose value
  // may be cut short: that line is left out, unless only its NUL was cut.
  if (!lines.empty() && lines.back() != '\0' && !cutAtLineEnd(modelIniPath, size))
    lines = lines.substr(0, lines.rfind('\0') + 1);

  while (!lines.empty()) {
    const std::string_view line = lines.substr(0, lines.find('\0'));
    lines.remove_prefix(std::min(line.size() + 1, lines.size()));
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    NamedVariable variable;
    variable.registerAs(std::string(line.substr(0, equals)), 0);
    variable.set(leadingInteger(line.substr(equals + 1)));
  }
}
