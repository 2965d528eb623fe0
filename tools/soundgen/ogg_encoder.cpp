/*
 * Produces interleaved 16-bit sample buffers, either a sine tone or noise from a seeded generator,
 * and encodes a buffer into one Ogg Vorbis stream with libvorbisenc. The encoder first puts the
 * three Vorbis header packets on pages of their own, then converts the samples to float per
 * channel in chunks of at most kChunkFrames frames. After each chunk, every finished block is
 * analysed and its packets are paged out, and a final flush emits whatever page is still open. A
 * refused channel count or rate is reported by throwing std::invalid_argument before any encoder
 * state besides the info is set up.
 */
#include "tools/soundgen/ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace soundgen {
namespace {

// Frames handed to the encoder at a time; 2500 frames go in as 1024, 1024 and 452, then the
// closing write of 0.
constexpr std::size_t kChunkFrames = 1024;

// An Ogg page on disk is its header bytes followed directly by its body bytes.
void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Pcm tone(double frequency, std::size_t frames, std::uint32_t channels, std::uint32_t sampleRate,
         double amplitude) {
  Pcm pcm{channels, sampleRate, {}};
  pcm.samples.reserve(frames * channels);
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::uint32_t c = 0; c < channels; ++c) {
      // Only channel 0 plays the given frequency; every other channel plays 1.5 times it, so with
      // 4 channels, channels 1 to 3 all sound the same pitch.
      const double hz = frequency * (c == 0 ? 1.0 : 1.5);
      // The phase comes from the frame index alone, so each frame's value does not depend on
      // earlier frames; at amplitude 0.5 the peak sample is lround(16383.5) = 16384.
      const double value = amplitude * std::sin(2 * std::numbers::pi * hz * f / sampleRate);
      pcm.samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
    }
  }
  return pcm;
}

Pcm noise(std::uint32_t seed, std::size_t frames, std::uint32_t channels, std::uint32_t sampleRate,
          double amplitude) {
  Pcm pcm{channels, sampleRate, {}};
  // The same seed gives the same mt19937 sequence; the distribution's mapping to doubles is left
  // to the standard library, so the noise can differ between libraries.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  pcm.samples.reserve(frames * channels);
  // Each interleaved sample is drawn independently, so channels are uncorrelated noise.
  for (std::size_t i = 0; i < frames * channels; ++i)
    pcm.samples.push_back(static_cast<std::int16_t>(std::lround(amplitude * unit(random) * 32767)));
  return pcm;
}

std::vector<std::uint8_t> encodeOggVorbis(const Pcm& pcm, float quality, int serial) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, static_cast<long>(pcm.channels),
                             static_cast<long>(pcm.sampleRate), quality) != 0) {
    // The info is the only state set up so far, so it is cleared before throwing.
    vorbis_info_clear(&info);
    throw std::invalid_argument("unsupported channel count or sample rate");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  std::vector<std::uint8_t> out;
  ogg_page page;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

  // Feeding an empty chunk last tells the encoder the stream ends.
  const std::size_t frames = pcm.frames();
  for (std::size_t done = 0;;) {
    // With no frames at all, the first pass already writes 0 frames, giving a stream of headers
    // only.
    const std::size_t chunk = std::min(kChunkFrames, frames - done);
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
      for (std::size_t f = 0; f < chunk; ++f) {
        for (std::uint32_t c = 0; c < pcm.channels; ++c)
          buffer[c][f] = pcm.samples[(done + f) * pcm.channels + c] / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
    done += chunk;
    // Draining after every write keeps the encoder's buffered audio bounded; the pass after the
    // zero-length write also drains the final blocks.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
      }
    }
    // The loop stops only after the end-of-stream write has been analysed and paged out.
    if (chunk == 0) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

  // The encoder state is released in the reverse order of its setup.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace soundgen
