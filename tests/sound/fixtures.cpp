/*
 * Builds the Ogg Vorbis fixture streams once each, decodes a stream through vorbisfile reading
 * from memory, and writes sound packs into folders of their own. Each fixture accessor encodes on
 * its first call into a function-local static, so later calls return the same bytes. decode drives
 * vorbisfile through the three memory callbacks below, which share one Memory cursor over the
 * caller's bytes.
 */
#include "tests/sound/fixtures.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "tools/soundgen/ogg_encoder.h"

namespace fixtures {
namespace {

// Read cursor over borrowed bytes: the vector must outlive the decoding that uses it.
struct Memory {
  const Bytes* bytes;
  std::size_t at = 0;
};

std::size_t readMemory(void* to, std::size_t size, std::size_t count, void* data) {
  auto* m = static_cast<Memory*>(data);
  // Copies only what is left when the request runs past the end, so a read at the end returns 0,
  // which vorbisfile takes as end of file.
  const std::size_t n = std::min(size * count, m->bytes->size() - m->at);
  std::memcpy(to, m->bytes->data() + m->at, n);
  m->at += n;
  return n;
}

int seekMemory(void* data, ogg_int64_t offset, int origin) {
  auto* m = static_cast<Memory*>(data);
  const auto size = static_cast<ogg_int64_t>(m->bytes->size());
  ogg_int64_t to = origin == SEEK_SET   ? offset
                   : origin == SEEK_CUR ? m->at + offset
                                        : size + offset;
  // A target before the start or past the end fails with -1 and leaves the cursor where it was:
  // with 100 bytes and the cursor at 30, SEEK_CUR -40 gives -10 and is refused.
  if (to < 0 || to > size) return -1;
  m->at = static_cast<std::size_t>(to);
  return 0;
}

long tellMemory(void* data) { return static_cast<long>(static_cast<Memory*>(data)->at); }

}  // namespace

const Bytes& shortMono() {
  static const Bytes bytes =
      soundgen::encodeOggVorbis(soundgen::tone(440, 11025, 1, 44100), 0.4f, 11);
  return bytes;
}

const Bytes& shortStereo() {
  static const Bytes bytes =
      soundgen::encodeOggVorbis(soundgen::tone(330, 4410, 2, 22050), 0.4f, 12);
  return bytes;
}

const Bytes& longMono() {
  // 0x30000 / 2 = 98304 frames per buffer, times 7 / 2, gives 344064 frames: three and a half
  // buffers.
  static const Bytes bytes = soundgen::encodeOggVorbis(
      soundgen::noise(5, kMonoFramesPerBuffer * 7 / 2, 1, 44100), 0.0f, 13);
  return bytes;
}

const Bytes& emptyStream() {
  static const Bytes bytes = soundgen::encodeOggVorbis(soundgen::Pcm{1, 44100, {}}, 0.4f, 14);
  return bytes;
}

const Bytes& corrupt() {
  // A fixed 4096-byte pattern, the same on every run.
  static const Bytes bytes = [] {
    Bytes b(4096);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return b;
  }();
  return bytes;
}

const Bytes& brokenBody() {
  static const Bytes bytes = [] {
    Bytes b = soundgen::encodeOggVorbis(soundgen::noise(9, 44100, 1, 44100), 0.4f, 15);
    // One damaged byte two thirds in: that page is lost, and the decoder
    // reports the hole when it reaches it.
    b[b.size() * 2 / 3] ^= 0x5A;
    return b;
  }();
  return bytes;
}

std::vector<std::int16_t> decode(const Bytes& ogg) {
  Memory memory{&ogg};
  OggVorbis_File file;
  // No close callback, because the bytes belong to the caller.
  const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
  // A stream vorbisfile cannot open decodes to nothing, as corrupt() does.
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return {};
  std::vector<std::int16_t> pcm;
  char buffer[8192];
  int section = 0;
  // Asks for little-endian, 16-bit, signed samples. The loop stops at the end (0) and at any error
  // or hole (negative), so a damaged stream yields only the samples before the damage.
  for (long got; (got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
    pcm.insert(pcm.end(), samples, samples + got / 2);
  }
  ov_clear(&file);
  return pcm;
}

std::filesystem::path writeFile(const Bytes& bytes) {
  // The test process's own folder, removed as the process ends: the packs
  // outlive the test that wrote them, as a loaded pack may.
  static const qev_test::TempFolder packs;
  // Atomic, so writers on different threads each get their own sound-N folder, numbered from 1.
  static std::atomic<int> counter{0};
  const auto folder = packs.path() / ("sound-" + std::to_string(++counter));
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / "Sounds.pk", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // The file stream has closed by the time the caller gets the folder, so the pack is complete on
  // disk.
  return folder;
}

std::filesystem::path writePack(const std::vector<soundpack::PackSource>& sources) {
  return writeFile(soundpack::buildSoundPack(sources));
}

}  // namespace fixtures
