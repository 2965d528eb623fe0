// qev-soundgen OUTPUT.ogg tone|noise FREQUENCY_OR_SEED SECONDS CHANNELS RATE
// Writes a short Ogg Vorbis sound: a sine tone or seeded white noise.
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/audio/voice_format_limits.h"
#include "tools/common/command_line.h"
#include "tools/common/tool_files.h"
#include "tools/soundgen/ogg_encoder.h"

namespace {

// A sound the engine cannot play is refused here, as qev-soundpack would
// refuse it; the usage text below names the same limits.
static_assert(voice_format::kMaxChannels == 64 && voice_format::kMinRate == 1000 &&
                  voice_format::kMaxRate == 200000,
              "the usage text names the engine's limits");

constexpr tools::ToolSpec kTool{
    "qev-soundgen",
    "Usage: qev-soundgen OUTPUT.ogg tone|noise FREQUENCY_OR_SEED SECONDS CHANNELS RATE\n"
    "Writes a short Ogg Vorbis sound: a sine tone of FREQUENCY_OR_SEED Hz (in stereo the\n"
    "right channel a fifth above) or white noise from the whole number seed FREQUENCY_OR_SEED.\n"
    "Says what it wrote. CHANNELS and RATE are those the engine plays, as qev-soundpack takes.\n"
    "OUTPUT.ogg names a file: '-' is refused, as the sound does not go to standard output.\n"
    "\n"
    "  FREQUENCY_OR_SEED  0 to 4294967295\n"
    "  SECONDS            0 to 3600\n"
    "  CHANNELS           1 to 64\n"
    "  RATE               samples per second, 1000 to 200000\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 written; 1 the sound could not be made or written; 2 a bad command line.\n",
    6, 6};

// An operand's value within [low, high], or the usage error it gives.
struct Bounded {
  // Meaningful only when error is empty; on an error it is 0.
  double value = 0;
  std::optional<std::string> error;
};

// The bounds are whole numbers.
std::string bound(double value) { return std::to_string(static_cast<long long>(value)); }

// For whole values, parseUnsigned32 replaces the parseNumber result, so "1.5" or "-1" fails as not
// a whole number, while a tone frequency such as 440.5 is accepted.
Bounded bounded(const char* what, const std::string& text, double low, double high, bool whole) {
  std::optional<double> value = tools::parseNumber(text);
  if (whole) {
    const auto number = tools::parseUnsigned32(text);
    value = number ? std::optional<double>(*number) : std::nullopt;
  }
  const std::string name = std::string(what) + ": ";
  if (!value) return {0, name + "'" + text + "' is not " + (whole ? "a whole number" : "a number")};
  // Written as a negation so that a NaN, which fails every comparison, is also out of range.
  if (!(*value >= low && *value <= high))
    return {0, name + text + " is out of range (" + bound(low) + " to " + bound(high) + ")"};
  return {*value, std::nullopt};
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = tools::parseCommandLine(kTool, argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const auto& operands = std::get<tools::CommandLine>(parsed).operands;
  const std::string& output = operands[0];
  const std::string& kind = operands[1];
  // The output name is checked before any number, so "-" is refused even when the other operands
  // are bad.
  if (tools::namesStandardStream(output))
    return tools::usageError(
        kTool, tools::standardStreamRefused("the sound cannot go to standard output"));
  if (kind != "tone" && kind != "noise")
    return tools::usageError(kTool, "'" + kind + "' is neither tone nor noise");

  // Only noise needs a whole seed; a tone's frequency may be fractional within the same range.
  const Bounded parameter =
      bounded("FREQUENCY_OR_SEED", operands[2], 0, UINT32_MAX, kind == "noise");
  const Bounded seconds = bounded("SECONDS", operands[3], 0, 3600, false);
  const Bounded channels = bounded("CHANNELS", operands[4], 1, voice_format::kMaxChannels, true);
  const Bounded rate =
      bounded("RATE", operands[5], voice_format::kMinRate, voice_format::kMaxRate, true);
  // All four operands are parsed first, and the first error in operand order is the one reported.
  for (const Bounded* checked : {&parameter, &seconds, &channels, &rate})
    if (checked->error) return tools::usageError(kTool, *checked->error);

  const auto channelCount = static_cast<std::uint32_t>(channels.value);
  const auto sampleRate = static_cast<std::uint32_t>(rate.value);
  // The count is truncated: 1.5 s at 44100 gives 66150 frames, and 0.0005 s at 1000 gives 0
  // frames.
  const auto frames = static_cast<std::size_t>(seconds.value * sampleRate);
  std::vector<std::uint8_t> bytes;
  try {
    const soundgen::Pcm pcm =
        kind == "tone" ? soundgen::tone(parameter.value, frames, channelCount, sampleRate)
                       : soundgen::noise(static_cast<std::uint32_t>(parameter.value), frames,
                                         channelCount, sampleRate);
    bytes = soundgen::encodeOggVorbis(pcm);
  } catch (const std::invalid_argument&) {
    return tools::usageError(kTool, "the encoder takes no " + operands[4] + " channels at " +
                                        operands[5] + " samples per second");
  } catch (const std::bad_alloc&) {
    // Both signal generators reserve frames times channels samples up front, so a long
    // many-channel sound can fail here.
    return tools::failure(kTool, output + ": not enough memory for the sound");
  }
  // On failure writeWholeFile removes the partial file, so only a complete sound is left behind.
  if (const auto error = tools::writeWholeFile(output, bytes))
    return tools::failure(kTool, output + ": " + error->reason);
  std::cout << "qev-soundgen: wrote " << output << " (" << bytes.size() << " bytes)" << std::endl;
  return tools::kExitDone;
}
