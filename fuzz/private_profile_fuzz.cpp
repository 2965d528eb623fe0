// The private-profile reader and the livery settings read through it: the
// input's first line names a section (and, for aircraft.cfg, the aircraft's
// title), its second line a key, its third the capacity of the reads; the
// rest is the file, read as an ini file, as aircraft.cfg beside a livery and
// as that livery's model.ini.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/livery_model_ini.h"
#include "bridge/panels.h"
#include "fuzz/fuzz_scratch.h"
#include "platform/os/diagnostics.h"
#include "platform/os/private_profile.h"
#include "simhost/panel_host.h"

namespace {

std::string_view takeLine(std::string_view& text) {
  const auto end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

// What every read promises whatever the file holds: a value shorter than the
// capacity, and a section list that ends in a NUL inside the buffer.
void checkReads(const std::string& file, std::string_view section, std::string_view key,
                std::size_t capacity) {
  if (qev::os::privateProfileString(file, section, key, capacity).size() >=
      std::max<std::size_t>(capacity, 1))
    std::abort();
  std::vector<char> buffer(capacity);
  const std::size_t used = qev::os::privateProfileSection(file, section, buffer);
  if (buffer.size() >= 2 && (used > buffer.size() - 2 + 1 || buffer[used] != '\0')) std::abort();
  if (buffer.size() < 2 && used != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder folder("private_profile");
  // A title the file lacks is told to the maker; that line is no finding.
  static const bool quiet = [] {
    qev::os::control::setDiagnosticSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string section(takeLine(input));
  const std::string key(takeLine(input));
  const std::string_view capacityLine = takeLine(input);
  const std::size_t capacity =
      capacityLine.empty() ? 256 : static_cast<unsigned char>(capacityLine[0]);

  const auto aircraft = folder.path() / "Aircraft";
  const auto ini = reinterpret_cast<const std::uint8_t*>(input.data());
  fuzz::writeBytes(aircraft / "aircraft.cfg", ini, input.size());
  fuzz::writeBytes(aircraft / "texture.a" / "model.ini", ini, input.size());
  const std::string cfg = (aircraft / "aircraft.cfg").string();
  checkReads(cfg, section, key, capacity);
  checkReads(cfg, section, key, 256);
  (void)qev::os::windowsPath(section);

  // A fresh panel each time: the liveries register whatever names the file
  // holds.
  simhost::PanelHost panel;
  panel.installInto(ImportTable);
  LiveryModelIni::loadForTitle(aircraft.string(), section);
  LiveryModelIni::applyModelSection(cfg);
  return 0;
}
