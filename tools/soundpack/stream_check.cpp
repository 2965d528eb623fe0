#include "tools/soundpack/stream_check.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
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

std::string formatText(const vorbis_info* info) {
  return channelsText(info->channels) + " at " + std::to_string(info->rate) + " Hz";
}

// The engine gives a sound one voice, in its first link's format, and
// decodes the links one after the other into it: a link of another format
// would play at the wrong speed or with its channels mixed up.
std::string linkOfOtherFormat(OggVorbis_File* file) {
  const long links = ov_streams(file);
  const vorbis_info* first = ov_info(file, 0);
  for (long link = 1; link < links; ++link) {
    const vorbis_info* info = ov_info(file, static_cast<int>(link));
    if (info->channels != first->channels || info->rate != first->rate)
      return "is a chained stream whose link " + std::to_string(link + 1) + " of " +
             std::to_string(links) + " has " + formatText(info) + ", the first " +
             formatText(first) + "; the engine plays every link in the first link's format";
  }
  return {};
}

// What an error of ov_read means for the stream.
std::string decodeError(long error) {
  switch (error) {
    case OV_HOLE: return "a hole in the data";
    case OV_EBADLINK: return "a damaged link";
    default: return "vorbisfile error " + std::to_string(error);
  }
}

// Each logical stream of the file by its serial number, in the order of its
// first page, and whether the last page of it that was read carries the
// end-of-stream mark. Bytes that are no page are skipped, as the decoder
// skips them.
std::vector<std::pair<long, bool>> streamEnds(std::span<const std::uint8_t> bytes) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  std::vector<std::pair<long, bool>> ends;
  ogg_page page;
  constexpr std::size_t kPiece = 65536;
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::size_t piece = std::min(kPiece, bytes.size() - at);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(piece));
    if (buffer == nullptr) break;  // no memory: what was read is all there is to judge
    std::memcpy(buffer, bytes.data() + at, piece);
    ogg_sync_wrote(&sync, static_cast<long>(piece));
    for (int got; (got = ogg_sync_pageout(&sync, &page)) != 0;) {
      if (got < 0) continue;
      const long serial = ogg_page_serialno(&page);
      auto stream = std::find_if(ends.begin(), ends.end(),
                                 [serial](const auto& known) { return known.first == serial; });
      if (stream == ends.end()) stream = ends.insert(ends.end(), {serial, false});
      stream->second = ogg_page_eos(&page) != 0;
    }
  }
  ogg_sync_clear(&sync);
  return ends;
}

// The serial number of the first logical stream whose last page does not
// carry the end-of-stream mark: the file breaks off inside it, or its last
// page is damaged. The decoder passes over such an end without an error and
// ends the sound where its last whole page with a position ends, which may
// be before any sound.
std::optional<long> streamCutShort(std::span<const std::uint8_t> bytes) {
  for (const auto& [serial, ended] : streamEnds(bytes))
    if (!ended) return serial;
  return std::nullopt;
}

// An Ogg file that breaks off before the decoder has what it needs to open
// it: a stream in it that does not end, or, before its first page is whole,
// the start of a page (its capture pattern and version 0).
bool oggCutShort(std::span<const std::uint8_t> bytes) {
  const auto ends = streamEnds(bytes);
  if (ends.empty()) {
    constexpr std::string_view kPageStart("OggS\0", 5);
    return bytes.size() >= kPageStart.size() &&
           std::string_view(reinterpret_cast<const char*>(bytes.data()), kPageStart.size()) ==
               kPageStart;
  }
  return std::any_of(ends.begin(), ends.end(), [](const auto& end) { return !end.second; });
}

// "it", or which link of a chained stream the serial number is.
std::string whichPart(OggVorbis_File* file, long serial) {
  const long links = ov_streams(file);
  if (links == 1) return "it";
  for (long link = 0; link < links; ++link)
    if (ov_serialnumber(file, static_cast<int>(link)) == serial)
      return "link " + std::to_string(link + 1) + " of " + std::to_string(links);
  return "one of its streams";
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
    if (oggCutShort(bytes))
      return std::string(
          "cut short: it breaks off before its last page, and the decoder cannot "
          "open what is left");
    return std::string("not an Ogg Vorbis stream");
  }
  OggVorbis_File* file = decoder.file();
  if (std::string rule = brokenRule(file); !rule.empty()) return rule;
  if (std::string rule = linkOfOtherFormat(file); !rule.empty()) return rule;
  const vorbis_info* info = ov_info(file, 0);
  StreamFacts facts{static_cast<std::uint32_t>(info->channels),
                    static_cast<std::uint32_t>(info->rate), ov_time_total(file, -1)};
  // Decoded to its end as the engine decodes it, from the first byte; the
  // engine stops a sound at the first error the decoder reports.
  ov_raw_seek(file, 0);
  std::vector<char> pcm(kStreamBufferBytes);
  for (;;) {
    int section = 0;
    const long got = ov_read(file, pcm.data(), static_cast<int>(pcm.size()), 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0)
      return "cannot be decoded after " + secondsText(ov_time_tell(file)) + ": " +
             decodeError(got) + "; the engine would end the sound there";
  }
  if (const auto serial = streamCutShort(bytes))
    return "cut short: " + whichPart(file, *serial) +
           " breaks off before its last page; the engine would play " +
           secondsText(ov_time_tell(file)) + " of it";
  return facts;
}

}  // namespace soundpack
