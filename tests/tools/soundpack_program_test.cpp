#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/temp_folder.h"
#include "tests/tools/invocation.h"
#include "tools/soundgen/ogg_encoder.h"
#include "tools/soundpack/pack_writer.h"

namespace {

using tools_test::Invocation;
using Bytes = std::vector<std::uint8_t>;

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Bytes joined(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

Bytes readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Two short sounds, a text file, a folder, and an older pack that a refused
// run must leave as it was.
class SoundPackProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tone = soundgen::encodeOggVorbis(soundgen::tone(440, 4410, 1, 44100), 0.4f, 1);
    noise = soundgen::encodeOggVorbis(soundgen::noise(3, 2205, 2, 22050), 0.4f, 2);
    writeBytes(dir() / "tone.ogg", tone);
    writeBytes(dir() / "noise.ogg", noise);
    writeBytes(dir() / "notes.txt", Bytes{'O', 'g', 'g', 'S', ' ', 'n', 'o'});
    writeBytes(dir() / "empty.ogg", {});
    // A recording not yet encoded: the header of an empty 44100 Hz mono WAV
    // file; and another RIFF form, which is no WAV file.
    writeBytes(dir() / "take.wav",
               Bytes{'R', 'I', 'F', 'F', 36, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                     ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x44, 0xAC, 0,   0,   0x88, 0x58,
                     1,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0});
    writeBytes(dir() / "clip.avi",
               Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' ', 'L', 'I', 'S', 'T'});
    writeBytes(dir() / "kept.pk", Bytes{'o', 'l', 'd'});
    std::filesystem::create_directory(dir() / "folder");
    // Streams the module cannot play, each breaking one rule.
    writeBytes(dir() / "slow.ogg",
               soundgen::encodeOggVorbis(soundgen::tone(100, 500, 1, 500), 0.4f, 3));
    writeBytes(dir() / "wide.ogg",
               soundgen::encodeOggVorbis(soundgen::noise(1, 800, 65, 8000), 0.4f, 4));
    Bytes damaged = soundgen::encodeOggVorbis(soundgen::noise(9, 44100, 1, 44100), 0.4f, 5);
    damaged[damaged.size() * 2 / 3] ^= 0x5A;  // a page two thirds in is lost
    writeBytes(dir() / "damaged.ogg", damaged);
    // The first 5000 bytes of a stream of 7943, and its first 2000, cut
    // inside its headers.
    const Bytes whole = soundgen::encodeOggVorbis(soundgen::tone(440, 44100, 2, 44100), 0.4f, 6);
    ASSERT_GT(whole.size(), 5000u);
    writeBytes(dir() / "cut.ogg", Bytes(whole.begin(), whole.begin() + 5000));
    writeBytes(dir() / "headers.ogg", Bytes(whole.begin(), whole.begin() + 2000));
    // Chained streams: two links of one format, of two formats, and two
    // copies of one stream, whose second link has the first's serial number.
    writeBytes(
        dir() / "chained.ogg",
        joined(tone, soundgen::encodeOggVorbis(soundgen::tone(660, 4410, 1, 44100), 0.4f, 7)));
    writeBytes(dir() / "mixed.ogg", joined(tone, noise));
    // Links that differ in one of the two only: each alone plays wrong.
    writeBytes(
        dir() / "rates.ogg",
        joined(tone, soundgen::encodeOggVorbis(soundgen::tone(440, 2205, 1, 22050), 0.4f, 8)));
    writeBytes(
        dir() / "channels.ogg",
        joined(tone, soundgen::encodeOggVorbis(soundgen::tone(440, 4410, 2, 44100), 0.4f, 9)));
    writeBytes(dir() / "twice.ogg", joined(tone, tone));
    // Other names of tone.ogg.
    std::filesystem::create_symlink(dir() / "tone.ogg", dir() / "link.ogg");
    std::filesystem::create_hard_link(dir() / "tone.ogg", dir() / "hard.ogg");
  }
  const std::filesystem::path& dir() const { return folder.path(); }

  qev_test::TempFolder folder;
  Bytes tone, noise;
};

TEST_F(SoundPackProgramTest, BadInvocationsAreRefusedWithTheirReason) {
  const std::vector<Invocation> table = {
      {{}, 2, "qev-soundpack: missing operands"},
      {{"{d}/kept.pk"}, 2, "too few operands"},
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"--version"}, 0, "qev-soundpack " QEV_VERSION_TEXT "\n"},
      {{"{d}/kept.pk", "{d}/tone.ogg"}, 2, "expected ID:FILE, got '{d}/tone.ogg'"},
      {{"{d}/kept.pk", "one:{d}/tone.ogg"}, 2, "expected ID:FILE"},
      {{"{d}/kept.pk", "1.5:{d}/tone.ogg"}, 2, "expected ID:FILE, got '1.5:{d}/tone.ogg'"},
      {{"{d}/kept.pk", ":{d}/tone.ogg"}, 2, "expected ID:FILE"},
      {{"{d}/kept.pk", "4294967296:{d}/tone.ogg"},
       2,
       "qev-soundpack: {d}/tone.ogg: id 4294967296 is out of range (0 to 4294967295)"},
      {{"{d}/kept.pk", "99999999999999999999:{d}/tone.ogg"},
       2,
       "{d}/tone.ogg: id 99999999999999999999 is out of range (0 to 4294967295)"},
      {{"{d}/kept.pk", "-1:{d}/tone.ogg"},
       2,
       "{d}/tone.ogg: id -1 is out of range (0 to 4294967295)"},
      {{"{d}/kept.pk", "1:"}, 2, "expected ID:FILE, got '1:'"},
      {{"--list={d}/kept.pk"}, 2, "qev-soundpack: option '--list' takes no value"},
      // "-" is no stream here, and never a file called "-".
      {{"-", "1:{d}/tone.ogg"},
       2,
       "qev-soundpack: the pack cannot go to standard output ('-'): name a file (./- for one "
       "called -)"},
      {{"{d}/kept.pk", "1:-"}, 2, "qev-soundpack: a sound cannot come from standard input ('-')"},
      {{"--list", "-"}, 2, "qev-soundpack: the pack to list cannot come from standard input ('-')"},
      {{"{d}/kept.pk", "7:{d}/tone.ogg", "7:{d}/noise.ogg"},
       2,
       "{d}/noise.ogg: id 7 is already given to {d}/tone.ogg"},
      {{"{d}/kept.pk", "1:{d}/folder"}, 1, "qev-soundpack: {d}/folder: Is a directory"},
      {{"{d}/kept.pk", "1:{d}/missing.ogg"}, 1, "{d}/missing.ogg: No such file or directory"},
      {{"{d}/kept.pk", "1:{d}/tone.ogg", "2:{d}/notes.txt"},
       1,
       "{d}/notes.txt: not an Ogg Vorbis stream"},
      {{"{d}/kept.pk", "1:{d}/empty.ogg"}, 1, "{d}/empty.ogg: not an Ogg Vorbis stream"},
      {{"{d}/kept.pk", "1:{d}/take.wav"},
       1,
       "{d}/take.wav: a WAV file, not an Ogg Vorbis stream: encode it first, with oggenc or "
       "ffmpeg (docs/aircraft-makers.md, \"Making the sound pack\")"},
      {{"{d}/kept.pk", "1:{d}/clip.avi"}, 1, "{d}/clip.avi: not an Ogg Vorbis stream"},
      {{"{d}/folder", "1:{d}/tone.ogg"}, 1, "{d}/folder: Is a directory"},
      {{"{d}/none/Sounds.pk", "1:{d}/tone.ogg"},
       1,
       "{d}/none/Sounds.pk: No such file or directory"},
      {{"{d}/kept.pk", "1:{d}/slow.ogg"},
       1,
       "{d}/slow.ogg: has a rate of 500 Hz; the engine plays 1000 to 200000 Hz"},
      {{"{d}/kept.pk", "1:{d}/wide.ogg"},
       1,
       "{d}/wide.ogg: has 65 channels; the engine plays 1 to 64"},
      {{"{d}/kept.pk", "1:{d}/damaged.ogg"},
       1,
       "{d}/damaged.ogg: cannot be decoded after 0.457 s: a hole in the data; the engine would "
       "end the sound there"},
      // The decoder ends a stream cut short without an error, where its last
      // whole page with a position ends: here before any sound.
      {{"{d}/kept.pk", "1:{d}/cut.ogg"},
       1,
       "{d}/cut.ogg: cut short: it breaks off before its last page; the engine would play "
       "0.000 s of it"},
      {{"{d}/kept.pk", "1:{d}/headers.ogg"},
       1,
       "{d}/headers.ogg: cut short: it breaks off before its last page, and the decoder cannot "
       "open what is left"},
      {{"{d}/kept.pk", "1:{d}/mixed.ogg"},
       1,
       "{d}/mixed.ogg: is a chained stream whose link 2 of 2 has 2 channels at 22050 Hz, the "
       "first 1 channel at 44100 Hz; the engine plays every link in the first link's format"},
      {{"{d}/kept.pk", "1:{d}/rates.ogg"},
       1,
       "{d}/rates.ogg: is a chained stream whose link 2 of 2 has 1 channel at 22050 Hz, the "
       "first 1 channel at 44100 Hz"},
      {{"{d}/kept.pk", "1:{d}/channels.ogg"},
       1,
       "{d}/channels.ogg: is a chained stream whose link 2 of 2 has 2 channels at 44100 Hz, the "
       "first 1 channel at 44100 Hz"},
      {{"{d}/kept.pk", "1:{d}/twice.ogg"},
       1,
       "{d}/twice.ogg: cannot be decoded after 0.100 s: a hole in the data"},
      // An output that is one of the inputs, by any name, would destroy it.
      {{"{d}/tone.ogg", "1:{d}/tone.ogg"},
       2,
       "the output {d}/tone.ogg is the input {d}/tone.ogg, which it would overwrite"},
      {{"{d}/folder/../noise.ogg", "1:{d}/tone.ogg", "2:{d}/noise.ogg"},
       2,
       "is the input {d}/noise.ogg"},
      {{"{d}/link.ogg", "1:{d}/tone.ogg"}, 2, "the output {d}/link.ogg is the input {d}/tone.ogg"},
      {{"{d}/hard.ogg", "1:{d}/tone.ogg"}, 2, "the output {d}/hard.ogg is the input {d}/tone.ogg"},
      {{"{d}/tone.ogg", "1:{d}/link.ogg"}, 2, "the output {d}/tone.ogg is the input {d}/link.ogg"},
      {{"--list"}, 2, "qev-soundpack: --list takes one PACK"},
      {{"--list", "{d}/kept.pk", "{d}/tone.ogg"}, 2, "--list takes one PACK"},
      {{"--list", "{d}/missing.pk"}, 1, "{d}/missing.pk: No such file or directory"},
      {{"--list", "{d}/kept.pk"}, 1, "qev-soundpack: {d}/kept.pk: too short for its index"},
  };
  tools_test::checkInvocations(QEV_SOUNDPACK_PROGRAM, "qev-soundpack", table, dir());
  EXPECT_EQ(readBytes(dir() / "kept.pk"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(readBytes(dir() / "tone.ogg"), tone);
  EXPECT_EQ(readBytes(dir() / "noise.ogg"), noise);
  EXPECT_FALSE(std::filesystem::exists(dir() / "none"));
  EXPECT_FALSE(std::filesystem::exists("-"));
}

TEST_F(SoundPackProgramTest, HelpGoesToStandardOutput) {
  const auto run = qev_test::runProgram(QEV_SOUNDPACK_PROGRAM, {"-h"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.rfind("Usage: qev-soundpack OUTPUT ID:FILE [ID:FILE...]\n", 0), 0u);
  EXPECT_NE(run.output.find("Exit status"), std::string::npos);
}

// The pack holds the files under their ids in the order given, and the
// packer says what it wrote.
TEST_F(SoundPackProgramTest, WritesThePackAndSaysWhat) {
  const auto out = dir() / "Sounds.pk";
  const auto run = qev_test::runProgram(
      QEV_SOUNDPACK_PROGRAM,
      {out.string(), "9:" + (dir() / "noise.ogg").string(), "2:" + (dir() / "tone.ogg").string()});
  ASSERT_EQ(run.status, 0) << run.output;
  const Bytes expected = soundpack::buildSoundPack({{9, noise}, {2, tone}});
  EXPECT_EQ(readBytes(out), expected);
  EXPECT_EQ(run.output, "qev-soundpack: wrote " + out.string() + " (2 sounds, " +
                            std::to_string(expected.size()) + " bytes)\n");
}

// The list gives each pack id the module finds, in its order, with what the
// module would make of it.
TEST_F(SoundPackProgramTest, ListsWhatAPackHolds) {
  const auto list = [](const std::filesystem::path& pack) {
    return qev_test::runProgram(QEV_SOUNDPACK_PROGRAM, {"--list", pack.string()});
  };
  const auto written = dir() / "Sounds.pk";
  ASSERT_EQ(qev_test::runProgram(
                QEV_SOUNDPACK_PROGRAM,
                {written.string(), "9:" + (dir() / "noise.ogg").string(),
                 "2:" + (dir() / "tone.ogg").string(), "5:" + (dir() / "chained.ogg").string()})
                .status,
            0);
  auto run = list(written);
  EXPECT_EQ(run.status, 0);
  // A chained stream of one format plays link after link: its seconds are
  // theirs together.
  EXPECT_EQ(run.output, "2: " + std::to_string(tone.size()) +
                            " bytes, 0.100 s, 1 channel, 44100 Hz\n"
                            "5: " +
                            std::to_string(std::filesystem::file_size(dir() / "chained.ogg")) +
                            " bytes, 0.200 s, 1 channel, 44100 Hz\n"
                            "9: " +
                            std::to_string(noise.size()) +
                            " bytes, 0.100 s, 2 channels, 22050 Hz\n");

  // Laid out by hand: a later entry of id 4 (dropped), an entry whose data
  // leave the file, and one that is no stream.
  const Bytes text{'n', 'o', 't', ' ', 'o', 'g', 'g'};
  Bytes pack;
  soundpack::appendCount(pack, 4);
  const std::uint32_t data = 4 + 4 * 12;
  const auto size = [](const Bytes& bytes) { return static_cast<std::uint32_t>(bytes.size()); };
  const std::uint32_t entries[][3] = {// id, length, offset
                                      {4, size(tone), data},
                                      {6, 100000, data},
                                      {5, size(text), data + (size(tone) + 3) / 4 * 4},
                                      {4, 8, data}};
  std::size_t k = 0;
  for (const auto& entry : entries)
    for (const std::uint32_t word : entry) soundpack::appendIndexWord(pack, k++, word);
  for (const Bytes* entry : {static_cast<const Bytes*>(&tone), &text}) {
    const Bytes scrambled = soundpack::scrambleEntry(*entry);
    pack.insert(pack.end(), scrambled.begin(), scrambled.end());
  }
  writeBytes(dir() / "hand.pk", pack);
  run = list(dir() / "hand.pk");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "4: " + std::to_string(tone.size()) +
                            " bytes, 0.100 s, 1 channel, 44100 Hz\n"
                            "5: 7 bytes, not an Ogg Vorbis stream\n"
                            "6: 100000 bytes, outside the file (the module leaves it out)\n");

  Bytes none;
  soundpack::appendCount(none, 0);
  writeBytes(dir() / "none.pk", none);
  run = list(dir() / "none.pk");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, (dir() / "none.pk").string() + " holds no sounds\n");
}

}  // namespace
