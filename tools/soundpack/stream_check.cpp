#include "tools/soundpack/stream_check.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/audio/voice_format_limits.h"
#include "sound/pack_stream.h"

namespace soundpack {
namespace {

std::string channelsText(long channels) {
  return std::to_string(channels) + (channels == 1 ? " channel" : " channels");
}

std::string secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", seconds);
  return text;
}

// A RIFF file of form WAVE: a recording a maker has yet to encode.
bool isWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12) return false;
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), 12);
  return head.starts_with("RIFF") && head.ends_with("WAVE");
}

// The decoder with its stream, closed on every way out.
class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> bytes)
      : stream_{bytes.data(), 0, static_cast<std::uint32_t>(bytes.size()), 0} {
    open_ = ov_open_callbacks(&stream_, &file_, nullptr, 0, PackStream::callbacks()) == 0;
  }
  ~Decoder() {
    if (open_) ov_clear(&file_);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  bool open() const { return open_; }
  OggVorbis_File* file() { return &file_; }

 private:
  PackStream stream_;
  OggVorbis_File file_{};
  bool open_ = false;
};

// The rule of the engine's voices that the stream's format breaks, if any.
std::string brokenRule(OggVorbis_File* file) {
  const vorbis_info* info = ov_info(file, 0);
  if (info->channels < 1 || info->channels > static_cast<int>(voice_format::kMaxChannels))
    return "has " + channelsText(info->channels) + "; the engine plays 1 to " +
           std::to_string(voice_format::kMaxChannels);
  if (info->rate < static_cast<long>(voice_format::kMinRate) ||
      info->rate > static_cast<long>(voice_format::kMaxRate))
    return "has a rate of " + std::to_string(info->rate) + " Hz; the engine plays " +
           std::to_string(voice_format::kMinRate) + " to " +
           std::to_string(voice_format::kMaxRate) + " Hz";
  return {};
}

}  // namespace

std::variant<StreamFacts, std::string> checkStream(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
    return std::string("is larger than a sound pack holds (4 GiB)");
  Decoder decoder(bytes);
  if (!decoder.open()) {
    if (isWav(bytes))
      return std::string(
          "a WAV file, not an Ogg Vorbis stream: encode it first, with oggenc or ffmpeg "
          "(docs/aircraft-makers.md, \"Making the sound pack\")");
    return std::string("not an Ogg Vorbis stream");
  }
  OggVorbis_File* file = decoder.file();
  if (std::string rule = brokenRule(file); !rule.empty()) return rule;
  const vorbis_info* info = ov_info(file, 0);
  StreamFacts facts{static_cast<std::uint32_t>(info->channels),
                    static_cast<std::uint32_t>(info->rate), ov_time_total(file, -1)};
  // The engine stops a sound at the first error the decoder reports.
  std::vector<char> pcm(kStreamBufferBytes);
  for (;;) {
    int section = 0;
    const long got = ov_read(file, pcm.data(), static_cast<int>(pcm.size()), 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0)
      return "cannot be decoded after " + secondsText(ov_time_tell(file)) +
             "; the engine would end the sound there";
  }
  return facts;
}

}  // namespace soundpack
