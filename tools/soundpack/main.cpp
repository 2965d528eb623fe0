// qev-soundpack OUTPUT ID:FILE [ID:FILE...]
// Packs Ogg Vorbis files into a sound pack ("Sounds.pk") under their pack ids.
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>

#include "tools/common/command_line.h"
#include "tools/common/tool_files.h"
#include "tools/soundpack/pack_writer.h"
#include "tools/soundpack/vorbis_check.h"

namespace {

constexpr tools::ToolSpec kTool{
    "qev-soundpack",
    "Usage: qev-soundpack OUTPUT ID:FILE [ID:FILE...]\n"
    "Packs Ogg Vorbis files into a sound pack (Sounds.pk), each under its pack id:\n"
    "a number from 0 to 4294967295, given once.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 written; 1 an input or the output failed; 2 a bad command line.\n",
    2};

struct Entry {
  std::uint32_t packId;
  std::string file;
};

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = tools::parseCommandLine(kTool, argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const auto& operands = std::get<std::vector<std::string>>(parsed);
  const std::string& output = operands[0];

  // The whole command line is checked before any file is read.
  std::vector<Entry> entries;
  std::map<std::uint32_t, std::string> fileOfId;
  for (std::size_t i = 1; i < operands.size(); ++i) {
    const std::string& operand = operands[i];
    const auto colon = operand.find(':');
    const auto id = colon == std::string::npos
                        ? std::nullopt
                        : tools::parseUnsigned32(std::string_view(operand).substr(0, colon));
    if (!id || colon + 1 == operand.size())
      return tools::usageError(kTool, "expected ID:FILE, got '" + operand + "'");
    const std::string file = operand.substr(colon + 1);
    const auto [previous, added] = fileOfId.emplace(*id, file);
    if (!added)
      return tools::usageError(
          kTool, file + ": id " + std::to_string(*id) + " is already given to " + previous->second);
    entries.push_back({*id, file});
  }

  std::vector<soundpack::PackSource> sources;
  for (const Entry& entry : entries) {
    auto read = tools::readWholeFile(entry.file);
    if (const auto* error = std::get_if<tools::FileError>(&read))
      return tools::failure(kTool, entry.file + ": " + error->reason);
    auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    if (!soundpack::isOggVorbis(bytes))
      return tools::failure(kTool, entry.file + ": not an Ogg Vorbis stream");
    sources.push_back({entry.packId, std::move(bytes)});
  }

  std::vector<std::uint8_t> pack;
  try {
    pack = soundpack::buildSoundPack(sources);
  } catch (const std::length_error&) {
    return tools::failure(kTool, output + ": a sound pack holds at most 4 GiB");
  }
  if (const auto error = tools::writeWholeFile(output, pack))
    return tools::failure(kTool, output + ": " + error->reason);
  std::cout << "qev-soundpack: wrote " << output << " (" << sources.size()
            << (sources.size() == 1 ? " sound, " : " sounds, ") << pack.size() << " bytes)"
            << std::endl;
  return tools::kExitDone;
}
