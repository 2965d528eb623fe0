// qev-soundgen OUTPUT.ogg tone|noise FREQUENCY_OR_SEED SECONDS CHANNELS RATE
// Writes a short Ogg Vorbis sound: a sine tone or seeded white noise.
#include <cmath>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/soundgen/ogg_encoder.h"

namespace {

// A number from the command line within [0, limit], so the conversions that
// follow stay defined.
double bounded(const char* text, double limit, const char* what) {
  const double value = std::stod(text);
  if (!(value >= 0 && value <= limit)) throw std::out_of_range(std::string("bad ") + what);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: qev-soundgen OUTPUT.ogg tone|noise FREQUENCY_OR_SEED SECONDS CHANNELS "
                 "RATE\n";
    return 2;
  }
  try {
    const std::string kind = argv[2];
    const double parameter = bounded(argv[3], UINT32_MAX, "frequency or seed");
    const auto rate = static_cast<std::uint32_t>(bounded(argv[6], 192000, "rate"));
    const auto channels = static_cast<std::uint32_t>(bounded(argv[5], 255, "channel count"));
    if (channels == 0) throw std::out_of_range("bad channel count");
    const auto frames = static_cast<std::size_t>(bounded(argv[4], 3600, "length") * rate);
    soundgen::Pcm pcm;
    if (kind == "tone") {
      pcm = soundgen::tone(parameter, frames, channels, rate);
    } else if (kind == "noise") {
      pcm = soundgen::noise(static_cast<std::uint32_t>(parameter), frames, channels, rate);
    } else {
      std::cerr << "qev-soundgen: unknown kind " << kind << '\n';
      return 2;
    }
    const auto bytes = soundgen::encodeOggVorbis(pcm);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "qev-soundgen: cannot write " << argv[1] << '\n';
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "qev-soundgen: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
