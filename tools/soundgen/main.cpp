// qev-soundgen OUTPUT.ogg tone|noise FREQUENCY_OR_SEED SECONDS CHANNELS RATE
// Writes a short Ogg Vorbis sound: a sine tone or seeded white noise.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/soundgen/ogg_encoder.h"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: qev-soundgen OUTPUT.ogg tone|noise FREQUENCY_OR_SEED SECONDS CHANNELS "
                 "RATE\n";
    return 2;
  }
  try {
    const std::string kind = argv[2];
    const double parameter = std::stod(argv[3]);
    const auto rate = static_cast<std::uint32_t>(std::stoul(argv[6]));
    const auto channels = static_cast<std::uint32_t>(std::stoul(argv[5]));
    const auto frames = static_cast<std::size_t>(std::stod(argv[4]) * rate);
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
