// qev-soundpack OUTPUT ID:FILE [ID:FILE...]
// qev-soundpack --list PACK
// Packs Ogg Vorbis files into a sound pack ("Sounds.pk") under their pack
// ids, or lists what a pack holds.
#include <array>
#include <cstdio>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/audio/voice_format_limits.h"
#include "tools/common/command_line.h"
#include "tools/common/tool_files.h"
#include "tools/soundpack/pack_reader.h"
#include "tools/soundpack/pack_writer.h"
#include "tools/soundpack/stream_check.h"

namespace {

// Keeps the numbers written in the usage text (1 to 64 channels, 1000 to 200000 samples a second)
// from drifting from the engine's limits.
static_assert(voice_format::kMaxChannels == 64 && voice_format::kMinRate == 1000 &&
                  voice_format::kMaxRate == 200000,
              "the usage text names the engine's limits");

// --list takes no value; main asks for it with line.has.
constexpr std::array<std::string_view, 1> kFlags = {"--list"};

constexpr tools::ToolSpec kTool{
    "qev-soundpack",
    "Usage: qev-soundpack OUTPUT ID:FILE [ID:FILE...]\n"
    "       qev-soundpack --list PACK\n"
    "Packs Ogg Vorbis files into a sound pack (Sounds.pk), each under its pack id:\n"
    "a number from 0 to 4294967295, given once. Every file must be a stream the\n"
    "module plays: 1 to 64 channels, 1000 to 200000 samples a second, whole (not\n"
    "cut short) and decoded with no error to its end, as the module decodes it.\n"
    "A chained stream (streams one after the other in one file) plays link after\n"
    "link; each link must have the first link's channels and rate. The output and\n"
    "the files are named files, not '-', and the output must not be one of the files.\n"
    "\n"
    "  --list     list the sounds of PACK: id, bytes, seconds, channels, rate\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 written or listed; 1 an input or the output failed;\n"
    "2 a bad command line.\n",
    2, SIZE_MAX, kFlags};

// One ID:FILE operand, kept in command-line order so the pack receives sources in that order.
struct Entry {
  std::uint32_t packId;
  std::string file;
};

// Gives text such as "1.500 s, 2 channels, 44100 Hz", with "channel" singular for mono.
std::string describe(const soundpack::StreamFacts& facts) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f s", facts.seconds);
  return std::string(seconds) + ", " + std::to_string(facts.channels) +
         (facts.channels == 1 ? " channel, " : " channels, ") + std::to_string(facts.rate) + " Hz";
}

// Digits, with a minus sign in front or not: an id, if maybe not one in range.
bool isWholeNumber(std::string_view text) {
  // Accepting a leading minus lets an id such as -5 reach the range check instead of being called
  // malformed.
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Reads the whole pack and describes each sound it indexes; it returns kExitDone even when some
// sounds fail the stream check, and prints the reason on that sound's line instead.
int list(const std::string& packFile) {
  auto read = tools::readWholeFile(packFile);
  if (const auto* error = std::get_if<tools::FileError>(&read))
    return tools::failure(kTool, packFile + ": " + error->reason);
  const auto sounds = soundpack::readSoundPack(std::get<std::vector<std::uint8_t>>(read));
  // readSoundPack gives no list at all only when the bytes cannot hold the index.
  if (!sounds) return tools::failure(kTool, packFile + ": too short for its index");
  if (sounds->empty()) std::cout << packFile << " holds no sounds\n";
  for (const soundpack::PackedSound& sound : *sounds) {
    std::cout << sound.packId << ": " << sound.length << " bytes, ";
    // A sound whose bytes lie past the end of the file has no data to check, so only its id and
    // length are shown.
    if (!sound.inFile) {
      std::cout << "outside the file (the module leaves it out)\n";
      continue;
    }
    const auto checked = soundpack::checkStream(sound.data);
    if (const auto* facts = std::get_if<soundpack::StreamFacts>(&checked))
      std::cout << describe(*facts) << '\n';
    else
      std::cout << std::get<std::string>(checked) << '\n';
  }
  // The lines end with '\n' rather than std::endl, so everything is flushed once here.
  std::cout << std::flush;
  return tools::kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = tools::parseCommandLine(kTool, argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const tools::CommandLine& line = std::get<tools::CommandLine>(parsed);
  const auto& operands = line.operands;
  // In list mode exactly one operand is taken, and the packing operands are not parsed.
  if (line.has("--list")) {
    if (operands.size() != 1) return tools::usageError(kTool, "--list takes one PACK");
    if (tools::namesStandardStream(operands[0]))
      return tools::usageError(
          kTool, tools::standardStreamRefused("the pack to list cannot come from standard input"));
    return list(operands[0]);
  }
  const std::string& output = operands[0];
  if (tools::namesStandardStream(output))
    return tools::usageError(kTool,
                             tools::standardStreamRefused("the pack cannot go to standard output"));

  // The whole command line is checked before any file is read.
  std::vector<Entry> entries;
  std::vector<std::string> files;
  // Detects a repeated id and keeps the first file given for it, so the error can name both files.
  std::map<std::uint32_t, std::string> fileOfId;
  for (std::size_t i = 1; i < operands.size(); ++i) {
    const std::string& operand = operands[i];
    // Only the first colon separates the id, so the file may hold colons: "7:C:\a.ogg" gives id 7
    // and file "C:\a.ogg".
    const auto colon = operand.find(':');
    // This rejects an empty file ("7:") and an empty or non-numeric id (":a.ogg", "x:a.ogg").
    if (colon == std::string::npos || colon + 1 == operand.size() ||
        !isWholeNumber(std::string_view(operand).substr(0, colon)))
      return tools::usageError(kTool, "expected ID:FILE, got '" + operand + "'");
    const std::string idText = operand.substr(0, colon);
    const std::string file = operand.substr(colon + 1);
    const auto id = tools::parseUnsigned32(idText);
    if (!id)
      return tools::usageError(kTool,
                               file + ": id " + idText + " is out of range (0 to 4294967295)");
    if (tools::namesStandardStream(file))
      return tools::usageError(
          kTool, tools::standardStreamRefused("a sound cannot come from standard input"));
    // emplace leaves the map unchanged for a repeated id, and previous then points at the first
    // entry for it.
    const auto [previous, added] = fileOfId.emplace(*id, file);
    if (!added)
      return tools::usageError(
          kTool, file + ": id " + std::to_string(*id) + " is already given to " + previous->second);
    entries.push_back({*id, file});
    files.push_back(file);
  }
  // Compared by file identity rather than by text, so a link or another spelling of an input is
  // caught before anything is read.
  if (const std::string* input = tools::inputNamedBy(output, files))
    return tools::usageError(
        kTool, "the output " + output + " is the input " + *input + ", which it would overwrite");

  std::vector<soundpack::PackSource> sources;
  // The first unreadable or unplayable file stops the run, and no pack is written.
  for (const Entry& entry : entries) {
    auto read = tools::readWholeFile(entry.file);
    if (const auto* error = std::get_if<tools::FileError>(&read))
      return tools::failure(kTool, entry.file + ": " + error->reason);
    auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    const auto checked = soundpack::checkStream(bytes);
    if (const auto* rule = std::get_if<std::string>(&checked))
      return tools::failure(kTool, entry.file + ": " + *rule);
    // The bytes are moved into the source rather than copied, since every input is held at once
    // until the pack is built.
    sources.push_back({entry.packId, std::move(bytes)});
  }

  std::vector<std::uint8_t> pack;
  try {
    // buildSoundPack signals a pack too large for its format with std::length_error.
    pack = soundpack::buildSoundPack(sources);
  } catch (const std::length_error&) {
    return tools::failure(kTool, output + ": a sound pack holds at most 4 GiB");
  }
  // A failed write removes the partial pack, so a damaged Sounds.pk is never left in place.
  if (const auto error = tools::writeWholeFile(output, pack))
    return tools::failure(kTool, output + ": " + error->reason);
  std::cout << "qev-soundpack: wrote " << output << " (" << sources.size()
            << (sources.size() == 1 ? " sound, " : " sounds, ") << pack.size() << " bytes)"
            << std::endl;
  return tools::kExitDone;
}
