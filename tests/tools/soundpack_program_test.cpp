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
    writeBytes(dir() / "kept.pk", Bytes{'o', 'l', 'd'});
    std::filesystem::create_directory(dir() / "folder");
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
      {{"{d}/kept.pk", "4294967296:{d}/tone.ogg"}, 2, "expected ID:FILE"},
      {{"{d}/kept.pk", "-1:{d}/tone.ogg"}, 2, "expected ID:FILE"},
      {{"{d}/kept.pk", "1:"}, 2, "expected ID:FILE, got '1:'"},
      {{"{d}/kept.pk", "7:{d}/tone.ogg", "7:{d}/noise.ogg"},
       2,
       "{d}/noise.ogg: id 7 is already given to {d}/tone.ogg"},
      {{"{d}/kept.pk", "1:{d}/folder"}, 1, "qev-soundpack: {d}/folder: Is a directory"},
      {{"{d}/kept.pk", "1:{d}/missing.ogg"}, 1, "{d}/missing.ogg: No such file or directory"},
      {{"{d}/kept.pk", "1:{d}/tone.ogg", "2:{d}/notes.txt"},
       1,
       "{d}/notes.txt: not an Ogg Vorbis stream"},
      {{"{d}/kept.pk", "1:{d}/empty.ogg"}, 1, "{d}/empty.ogg: not an Ogg Vorbis stream"},
      {{"{d}/folder", "1:{d}/tone.ogg"}, 1, "{d}/folder: Is a directory"},
      {{"{d}/none/Sounds.pk", "1:{d}/tone.ogg"},
       1,
       "{d}/none/Sounds.pk: No such file or directory"},
  };
  tools_test::checkInvocations(QEV_SOUNDPACK_PROGRAM, "qev-soundpack", table, dir());
  EXPECT_EQ(readBytes(dir() / "kept.pk"), (Bytes{'o', 'l', 'd'}));
  EXPECT_FALSE(std::filesystem::exists(dir() / "none"));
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

}  // namespace
