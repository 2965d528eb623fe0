// qev-soundpack OUTPUT ID:FILE [ID:FILE...]
// Packs Ogg Vorbis files into a sound pack ("Sounds.pk") under their pack ids.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/soundpack/pack_writer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: qev-soundpack OUTPUT ID:FILE [ID:FILE...]\n";
    return 2;
  }
  std::vector<soundpack::PackSource> sources;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const auto colon = argument.find(':');
    soundpack::PackSource source;
    try {
      std::size_t used = 0;
      const unsigned long id = std::stoul(argument.substr(0, colon), &used);
      if (colon == std::string::npos || used != colon || id > UINT32_MAX)
        throw std::invalid_argument(argument);
      source.packId = static_cast<std::uint32_t>(id);
    } catch (const std::exception&) {
      std::cerr << "qev-soundpack: expected ID:FILE, got " << argument << '\n';
      return 2;
    }
    std::ifstream in(argument.substr(colon + 1), std::ios::binary);
    if (!in) {
      std::cerr << "qev-soundpack: cannot read " << argument.substr(colon + 1) << '\n';
      return 1;
    }
    source.data.assign(std::istreambuf_iterator<char>(in), {});
    sources.push_back(std::move(source));
  }
  try {
    const auto pack = soundpack::buildSoundPack(sources);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pack.data()),
              static_cast<std::streamsize>(pack.size()));
    if (!out) {
      std::cerr << "qev-soundpack: cannot write " << argv[1] << '\n';
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "qev-soundpack: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
