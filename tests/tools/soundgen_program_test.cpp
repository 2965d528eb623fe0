/*
 * Runs the qev-soundgen program and checks what it answers. A table of bad command lines is run
 * through checkInvocations in a temporary folder, each row giving the operands, the exit status
 * and text the output must hold, with {d} in a row naming that folder. A good run must write a
 * file starting with the Ogg page mark and report its size. At each edge of channels and rates,
 * soundgen's refusals must match qev-soundpack's verdict on a stream of that format.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tests/tools/invocation.h"
#include "tools/soundgen/ogg_encoder.h"

namespace {

using tools_test::Invocation;

// OUTPUT tone|noise FREQUENCY_OR_SEED SECONDS CHANNELS RATE, with one operand
// changed from a good command line.
std::vector<std::string> with(std::size_t position, const std::string& value) {
  // The good line is a 0.1 s, 440 Hz mono tone at 8000 Hz; position 0 is OUTPUT, so with(5, "0")
  // changes only RATE.
  std::vector<std::string> arguments = {"{d}/out.ogg", "tone", "440", "0.1", "1", "8000"};
  arguments[position] = value;
  return arguments;
}

TEST(SoundGenProgram, BadInvocationsAreRefusedWithTheirReason) {
  qev_test::TempFolder folder;
  // Gives the "Is a directory" row a real folder; file errors like it end with status 1, while
  // refused command lines end with 2.
  std::filesystem::create_directory(folder.path() / "folder");
  const std::vector<Invocation> table = {
      {{}, 2, "qev-soundgen: missing operands"},
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"--version"}, 0, "qev-soundgen " QEV_VERSION_TEXT "\n"},
      {{"--help"}, 0, "Usage: qev-soundgen OUTPUT.ogg tone|noise"},
      {{"{d}/out.ogg", "tone", "440", "0.1", "1"}, 2, "too few operands"},
      {{"{d}/out.ogg", "tone", "440", "0.1", "1", "8000", "9"}, 2, "too many operands (7)"},
      {with(1, "saw"), 2, "'saw' is neither tone nor noise"},
      {with(2, "abc"), 2, "qev-soundgen: FREQUENCY_OR_SEED: 'abc' is not a number"},
      {with(2, "440Hz"), 2, "FREQUENCY_OR_SEED: '440Hz' is not a number"},
      {with(2, "4294967296"), 2, "FREQUENCY_OR_SEED: 4294967296 is out of range (0 to 4294967295)"},
      {with(3, ""), 2, "SECONDS: '' is not a number"},
      {with(3, "nan"), 2, "SECONDS: 'nan' is not a number"},
      {with(3, "inf"), 2, "SECONDS: 'inf' is not a number"},
      {with(3, "-1"), 2, "SECONDS: -1 is out of range (0 to 3600)"},
      {with(3, "1e9"), 2, "SECONDS: 1e9 is out of range (0 to 3600)"},
      {with(4, "0"), 2, "CHANNELS: 0 is out of range (1 to 64)"},
      {with(4, "1.5"), 2, "CHANNELS: '1.5' is not a whole number"},
      {with(5, "0"), 2, "RATE: 0 is out of range (1000 to 200000)"},
      {with(5, "200001"), 2, "RATE: 200001 is out of range (1000 to 200000)"},
      {with(5, "-5"), 2, "RATE: '-5' is not a whole number"},
      {{"{d}/out.ogg", "noise", "2.5", "0.1", "1", "8000"},
       2,
       "FREQUENCY_OR_SEED: '2.5' is not a whole number"},
      {with(0, "-"), 2,
       "qev-soundgen: the sound cannot go to standard output ('-'): name a file (./- for one "
       "called -)"},
      {with(0, "{d}/folder"), 1, "qev-soundgen: {d}/folder: Is a directory"},
      {with(0, "{d}/none/out.ogg"), 1, "{d}/none/out.ogg: No such file or directory"},
  };
  tools_test::checkInvocations(QEV_SOUNDGEN_PROGRAM, "qev-soundgen", table, folder.path());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.ogg"))
      << "a refused command line writes nothing";
  // Checked in the working directory: refusing "-" as OUTPUT must not create a file called "-"
  // there.
  EXPECT_FALSE(std::filesystem::exists("-"));
}

// Says what it wrote, as the other tools do.
TEST(SoundGenProgram, WritesAnOggStreamAndSaysWhat) {
  qev_test::TempFolder folder;
  const auto out = folder.path() / "noise.ogg";
  const auto run =
      qev_test::runProgram(QEV_SOUNDGEN_PROGRAM, {out.string(), "noise", "7", "0.2", "2", "22050"});
  ASSERT_EQ(run.status, 0) << run.output;
  // The byte count in the message must equal the file's size on disk, so the message has to come
  // after the file is fully written.
  EXPECT_EQ(run.output, "qev-soundgen: wrote " + out.string() + " (" +
                            std::to_string(std::filesystem::file_size(out)) + " bytes)\n");
  std::ifstream in(out, std::ios::binary);
  // Zeroed first, so a file shorter than four bytes compares unequal to "OggS" rather than reading
  // stale bytes.
  char magic[4] = {};
  in.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), "OggS");
}

// At each edge of the channels and rates the engine plays, qev-soundgen
// refuses what qev-soundpack refuses, before it writes anything: the two
// tools answer alike for the same format (the stream made with the encoder
// itself where qev-soundgen refuses it).
TEST(SoundGenProgram, TakesTheFormatsThePackerTakes) {
  // The first three rows sit on the accepted edges (1 and 64 channels, 1000 and 200000 Hz); the
  // rest lie just outside.
  const struct {
    std::uint32_t channels;
    std::uint32_t rate;
    const char* refusal;  // none when both tools take the format
  } rows[] = {
      {1, 1000, nullptr},
      {64, 8000, nullptr},
      {2, 200000, nullptr},
      {1, 999, "RATE: 999 is out of range (1000 to 200000)"},
      {65, 8000, "CHANNELS: 65 is out of range (1 to 64)"},
      {255, 1000, "CHANNELS: 255 is out of range (1 to 64)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.channels) + " channels at " + std::to_string(row.rate) + " Hz");
    qev_test::TempFolder folder;
    auto stream = folder.path() / "out.ogg";
    const auto run = qev_test::runProgram(
        QEV_SOUNDGEN_PROGRAM, {stream.string(), "noise", "5", "0.01", std::to_string(row.channels),
                               std::to_string(row.rate)});
    if (row.refusal == nullptr) {
      EXPECT_EQ(run.status, 0) << run.output;
    } else {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.output,
                std::string("qev-soundgen: ") + row.refusal + "\nTry 'qev-soundgen --help'.\n");
      EXPECT_FALSE(std::filesystem::exists(stream));
      // Where soundgen refuses, the stream is built with the encoder directly, so the packer still
      // judges a file of that format; rate / 100 frames is 0.01 s, matching the SECONDS operand,
      // e.g. 999 Hz gives 9 frames.
      stream = folder.path() / "made.ogg";
      const auto frames = static_cast<std::size_t>(row.rate / 100);
      const auto bytes =
          soundgen::encodeOggVorbis(soundgen::noise(5, frames, row.channels, row.rate));
      std::ofstream(stream, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    const auto packed = qev_test::runProgram(
        QEV_SOUNDPACK_PROGRAM, {(folder.path() / "Sounds.pk").string(), "1:" + stream.string()});
    // The packer must exit 0 exactly when soundgen took the format, and 1 when it refused it.
    EXPECT_EQ(packed.status, row.refusal == nullptr ? 0 : 1) << packed.output;
  }
}

}  // namespace
