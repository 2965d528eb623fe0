/*
 * Tests how SoundPack loads scrambled pack files: entries built by soundpack::buildSoundPack,
 * hand-laid indexes with out-of-range, overflowing, duplicate or overlapping entries, partial last
 * words, and the PackLoad result of each kind of failed load. Helpers write the bytes to a file
 * through fixtures and load it. HandPack writes a count and index words through the soundpack
 * helpers, then places scrambled data at chosen offsets. Entries are stored as words, each rotated
 * by an amount from kPackRotations. Expected bytes are rebuilt here with rotateLeft, rotateRight,
 * loadWord and storeWord.
 */
#include "sound/sound_pack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>

#include "sound/pack_format.h"
#include "tests/sound/fixtures.h"

namespace {

using fixtures::Bytes;

Bytes plain(std::size_t length, std::uint8_t seed) {
  Bytes b(length);
  // The bytes are seed, seed+7, seed+14 and so on, wrapping at 256; for example, plain(3, 1) is
  // {1, 8, 15}.
  for (std::size_t i = 0; i < length; ++i) b[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return b;
}

SoundPack loaded(const Bytes& file) {
  SoundPack pack;
  pack.load(fixtures::writeFile(file) / "Sounds.pk");
  return pack;
}

Bytes dataOf(const SoundPack& pack, std::uint32_t id) {
  auto data = pack.entryData(id);
  return Bytes(data.begin(), data.end());
}

// A pack laid out by hand: count, index triples (id, length, offset), then
// data placed where the test says.
struct HandPack {
  Bytes bytes;
  // The count may differ from the number of triples, which lets cases claim more entries than are
  // written. k runs across all triples, so each index word gets its position in the whole index.
  // The offsets the tests use, 16 after one triple and 28 after two, are the first bytes past a
  // 4-byte count and 12-byte triples.
  HandPack(std::uint32_t count, const std::vector<std::array<std::uint32_t, 3>>& index) {
    soundpack::appendCount(bytes, count);
    std::size_t k = 0;
    for (const auto& entry : index)
      for (std::uint32_t word : entry) soundpack::appendIndexWord(bytes, k++, word);
  }
  void put(std::size_t offset, const Bytes& data) {
    const Bytes scrambled = soundpack::scrambleEntry(data);
    // The file is grown with zero bytes to fit the data, and an earlier put or the index itself is
    // overwritten where they overlap.
    if (bytes.size() < offset + scrambled.size()) bytes.resize(offset + scrambled.size());
    std::copy(scrambled.begin(), scrambled.end(), bytes.begin() + offset);
  }
};

TEST(SoundPack, RotationsAreThirtyTwoAmountsThatRoundTrip) {
  static_assert(kPackRotations.size() == 32);
  for (std::uint32_t amount = 0; amount < 70; ++amount) {
    EXPECT_EQ(rotateLeft(rotateRight(0x80000001u, amount), amount), 0x80000001u) << amount;
  }
  // 0x80000001 rotated left by 1 moves its top bit to bit 0, giving 0x00000003. Rotating by 33
  // gives the same, so amounts are taken modulo 32.
  EXPECT_EQ(rotateLeft(0x80000001u, 1), 0x00000003u);
  EXPECT_EQ(rotateLeft(0x80000001u, 33), 0x00000003u);
}

TEST(SoundPack, EntriesOfEveryLengthRoundTripThroughThePacker) {
  std::vector<soundpack::PackSource> sources;
  // Lengths 0 to 8 cover an empty entry, partial words, one whole word and two whole words.
  for (std::uint32_t length = 0; length < 9; ++length)
    sources.push_back({100 + length, plain(length, static_cast<std::uint8_t>(length))});
  sources.push_back({7, fixtures::shortMono()});
  sources.push_back({3, plain(300, 1)});  // longer than the rotation table
  const SoundPack pack = loaded(soundpack::buildSoundPack(sources));
  EXPECT_FALSE(pack.empty());
  EXPECT_EQ(pack.entryCount(), sources.size());
  for (const auto& source : sources) {
    SCOPED_TRACE(source.packId);
    EXPECT_EQ(dataOf(pack, source.packId), source.data);
  }
}

TEST(SoundPack, HostileIndexesNeverReachOutsideTheFile) {
  struct Case {
    const char* name;
    std::function<Bytes()> build;
    bool empty;
    std::map<std::uint32_t, std::optional<Bytes>> entries;  // none: left out
  };
  const Bytes five = plain(5, 40);
  const Bytes eight = plain(8, 80);
  // An entry that starts inside another's words unscrambles in its own
  // phase: it reads as it would alone in the pack.
  const Bytes insideAlone = [&] {
    // One entry of 3 bytes starting at 17 is loaded alone; the case below expects the same bytes
    // when that range lies inside another entry.
    HandPack p(1, {{1, 3, 17}});
    p.put(16, eight);
    return dataOf(loaded(p.bytes), 1);
  }();
  const Case cases[] = {
      {"shorter than the count",
       [] {
         return Bytes{1, 2};
       },
       true,
       {}},
      {"count 0", [] { return HandPack(0, {}).bytes; }, false, {{1, std::nullopt}}},
      {"index longer than the file",
       [] {
         // A count of 2 needs 28 bytes of index but the file holds 16, so the whole pack is
         // refused.
         return HandPack(2, {{1, 0, 0}}).bytes;
       },
       true,
       {}},
      {"count near 2^32",
       [] {
         // 12 times 0xFFFFFFFF does not fit in 32 bits; the pack is refused instead of taking a
         // wrapped index size.
         return HandPack(0xFFFFFFFFu, {{1, 0, 0}}).bytes;
       },
       true,
       {}},
      {"offset past the end",
       [&] {
         // Only the entry that leaves the file is dropped; entry 2 still loads.
         HandPack p(2, {{1, 8, 1000}, {2, 8, 28}});
         p.put(28, eight);
         return p.bytes;
       },
       false,
       {{1, std::nullopt}, {2, eight}}},
      {"length past the end",
       [&] {
         HandPack p(1, {{1, 9, 16}});
         p.put(16, eight);
         return p.bytes;
       },
       false,
       {{1, std::nullopt}}},
      {"offset and length overflow 32 bits",
       [&] {
         // 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, which would look in range, yet the entry
         // must be dropped.
         HandPack p(1, {{1, 0x20, 0xFFFFFFF0u}});
         p.put(16, eight);
         return p.bytes;
       },
       false,
       {{1, std::nullopt}}},
      {"duplicate id keeps the first",
       [&] {
         HandPack p(2, {{1, 8, 28}, {1, 5, 36}});
         p.put(28, eight);
         p.put(36, five);
         return p.bytes;
       },
       false,
       {{1, eight}}},
      {"duplicate id whose first entry leaves the file is left out",
       [&] {
         // Only the first entry for an id counts, so the valid second entry is not used.
         HandPack p(2, {{1, 8, 1000}, {1, 8, 28}});
         p.put(28, eight);
         return p.bytes;
       },
       false,
       {{1, std::nullopt}}},
      {"two ids share one range",
       [&] {
         HandPack p(2, {{1, 8, 28}, {2, 8, 28}});
         p.put(28, eight);
         return p.bytes;
       },
       false,
       {{1, eight}, {2, eight}}},
      {"a later entry inside an earlier one leaves it whole",
       [&] {
         // Entry 2 is checked only through how it leaves entry 1 intact.
         HandPack p(2, {{1, 8, 28}, {2, 5, 30}});
         p.put(28, eight);
         return p.bytes;
       },
       false,
       {{1, eight}}},
      {"an earlier entry inside a later one keeps its own bytes",
       [&] {
         // Entry 1 starts at byte 29, inside entry 2's first word.
         HandPack p(2, {{2, 8, 28}, {1, 3, 29}});
         p.put(28, eight);
         return p.bytes;
       },
       false,
       {{1, insideAlone}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SoundPack pack = loaded(c.build());
    EXPECT_EQ(pack.empty(), c.empty);
    for (const auto& [id, expected] : c.entries) {
      SCOPED_TRACE(id);
      EXPECT_EQ(pack.find(id).has_value(), expected.has_value());
      if (expected) {
        EXPECT_EQ(dataOf(pack, id), *expected);
      }
    }
  }
}

// The last partial word of an entry at the very end of the file takes zero
// bytes for those past the end.
TEST(SoundPack, PartialWordAtTheEndOfTheFileReadsZerosBeyondIt) {
  // One 2-byte entry at 16, and the file ends right after those 2 stored bytes. The expected bytes
  // are the stored two padded with zeros, rotated left by the first rotation, of which the first
  // two are kept.
  HandPack p(1, {{1, 2, 16}});
  const std::uint32_t plainWord = 0x0000BBAAu;
  std::uint8_t stored[4];
  storeWord(stored, rotateRight(plainWord, kPackRotations[0]));
  p.bytes.insert(p.bytes.end(), stored, stored + 2);
  std::uint8_t expected[4];
  storeWord(expected,
            rotateLeft(loadWord(std::array<std::uint8_t, 4>{stored[0], stored[1], 0, 0}.data()),
                       kPackRotations[0]));
  const SoundPack pack = loaded(p.bytes);
  EXPECT_EQ(dataOf(pack, 1), (Bytes{expected[0], expected[1]}));
}

// Entries unscramble in pack-id order, so an entry's last partial word takes
// the following entry's bytes as they stand: unscrambled when its pack id is
// lower.
TEST(SoundPack, PartialWordReadsTheFollowingEntryAsAlreadyUnscrambled) {
  const Bytes five = plain(5, 40);
  const Bytes eight = plain(8, 80);
  // Id 1 at 33 unscrambles before id 2 at 28. Id 2's second word covers bytes 32 to 35: byte 32 is
  // its own, and bytes 33 to 35 are already eight[0..2]. Because it is the entry's second word, it
  // takes kPackRotations[1].
  HandPack p(2, {{2, 5, 28}, {1, 8, 33}});
  p.put(28, five);
  p.put(33, eight);
  const std::uint8_t lastWord[4] = {p.bytes[32], eight[0], eight[1], eight[2]};
  std::uint8_t unscrambled[4];
  storeWord(unscrambled, rotateLeft(loadWord(lastWord), kPackRotations[1]));
  Bytes expected(five.begin(), five.begin() + 4);
  expected.push_back(unscrambled[0]);

  const SoundPack pack = loaded(p.bytes);
  EXPECT_EQ(dataOf(pack, 1), eight);
  EXPECT_EQ(dataOf(pack, 2), expected);
}

TEST(SoundPack, MissingFileLeavesThePackEmptyAndASecondLoadReplacesTheFirst) {
  SoundPack pack;
  pack.load(fixtures::writePack({{1, plain(8, 1)}}) / "Sounds.pk");
  EXPECT_TRUE(pack.find(1));
  pack.load(fixtures::writePack({{2, plain(8, 1)}}) / "Sounds.pk");
  // The second load replaces the first, so id 1 from the first file is gone.
  EXPECT_FALSE(pack.find(1));
  EXPECT_TRUE(pack.find(2));
  pack.load("/nonexistent/Sounds.pk");
  EXPECT_TRUE(pack.empty());
  EXPECT_FALSE(pack.find(2));
}

// What a load tells about a pack the aircraft cannot use; every failed load
// leaves the pack empty, and a folder in the pack's place is never thrown
// out of the module.
TEST(SoundPack, LoadTellsAMissingUnreadableOrDamagedFile) {
  Bytes countTooLarge;
  // The count claims 2 entries but only one index word follows, so the load reports Damaged.
  soundpack::appendCount(countTooLarge, 2);
  soundpack::appendIndexWord(countTooLarge, 0, 1);
  // The folder holds an empty Sounds.pk, which the "empty" case loads.
  const std::filesystem::path folder = fixtures::writeFile({});
  std::filesystem::create_directory(folder / "Folder.pk");
  const struct {
    const char* what;
    std::filesystem::path file;
    PackLoad expected;
  } cases[] = {
      {"a pack", fixtures::writePack({{1, plain(8, 1)}}) / "Sounds.pk", PackLoad::Loaded},
      {"no entries", fixtures::writePack({}) / "Sounds.pk", PackLoad::Loaded},
      {"no file", folder / "Missing.pk", PackLoad::Missing},
      {"no folder", folder / "Missing" / "Sounds.pk", PackLoad::Missing},
      {"a folder", folder / "Folder.pk", PackLoad::Unreadable},
      {"empty", folder / "Sounds.pk", PackLoad::Damaged},
      {"index past the end", fixtures::writeFile(countTooLarge) / "Sounds.pk", PackLoad::Damaged},
  };
  for (const auto& c : cases) {
    SoundPack pack;
    // Id 7 is loaded first, so each case also shows that any later load, failed or not, drops the
    // earlier entries.
    pack.load(fixtures::writePack({{7, plain(8, 1)}}) / "Sounds.pk");
    EXPECT_EQ(pack.load(c.file), c.expected) << c.what;
    EXPECT_EQ(pack.find(7).has_value(), false) << c.what;
    // empty() tracks whether the load succeeded, not whether entries exist: a pack with count 0
    // loads and is not empty.
    EXPECT_EQ(pack.empty(), c.expected != PackLoad::Loaded) << c.what;
  }
}

}  // namespace
