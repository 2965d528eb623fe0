// The word-at-a-time path for entries apart and the byte path for
// overlapping ones give the bytes one entry-by-entry, byte-by-byte
// unscramble gives, on every layout a pack can hold.
#include "sound/pack_unscramble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "sound/pack_format.h"
#include "sound/pack_rounds.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Entries = std::map<std::uint32_t, PackIndexEntry>;

// Entry by entry in pack-id order, word by word, byte by byte: a byte is
// written only by the first entry that covers it, each word takes the
// entry's own bytes as read and, past the entry, the pack as it stands
// (zero past its end).
Bytes byteByByte(const Bytes& read, const Entries& entries) {
  Bytes pack = read;
  std::vector<bool> written(read.size(), false);
  for (const auto& [id, entry] : entries) {
    const std::uint64_t begin = entry.offset;
    const std::uint64_t end = begin + entry.length;
    for (std::uint64_t j = 0; begin + 4 * j < end; ++j) {
      const std::uint64_t at = begin + 4 * j;
      std::uint8_t word[4] = {0, 0, 0, 0};
      for (std::uint64_t b = at; b < at + 4 && b < read.size(); ++b)
        word[b - at] = b < end ? read[b] : pack[b];
      storeWord(word, rotateLeft(loadWord(word), packRotation(j)));
      for (std::uint64_t b = at; b < at + 4 && b < end; ++b)
        if (!written[b]) pack[b] = word[b - at];
    }
    for (std::uint64_t b = begin; b < end; ++b) written[b] = true;
  }
  return pack;
}

struct Case {
  const char* name;
  std::size_t packSize;
  Entries entries;  // pack id -> {length, offset}
};

// Entries apart, of every length mod 4, some touching, some a byte or two
// apart, in a random pack-id order.
Case randomLayoutApart(std::mt19937& random) {
  Case c{"random entries apart", 0, {}};
  std::uint32_t at = random() % 8;
  std::vector<std::uint32_t> ids(20);
  for (std::uint32_t i = 0; i < ids.size(); ++i) ids[i] = i + 1;
  std::shuffle(ids.begin(), ids.end(), random);
  for (std::uint32_t id : ids) {
    const std::uint32_t length = random() % 3 == 0 ? random() % 6 : random() % 700;
    c.entries[id] = {length, at};
    at += length + (random() % 2 == 0 ? 0 : random() % 4);
  }
  c.packSize = at + random() % 3;
  return c;
}

TEST(PackUnscramble, EveryLayoutMatchesTheByteByByteUnscramble) {
  const Case cases[] = {
      {"aligned, apart", 4096, {{1, {64, 16}}, {2, {1024, 128}}, {3, {2048, 2048}}}},
      {"unaligned offsets, odd lengths",
       4096,
       {{1, {5, 17}}, {2, {131, 23}}, {3, {1, 301}}, {4, {1003, 1001}}}},
      {"whole rounds and a rest", 8192, {{7, {32 * 4 * 5 + 12, 3}}, {8, {32 * 4 * 7 + 3, 4000}}}},
      {"last word reads the next entry, lower id", 256, {{2, {5, 28}}, {1, {8, 33}}}},
      {"last word reads the next entry, higher id", 256, {{1, {5, 28}}, {2, {8, 33}}}},
      {"last word past the end of the pack", 64, {{1, {6, 58}}, {2, {3, 40}}}},
      {"empty entries", 128, {{1, {0, 8}}, {2, {0, 128}}, {3, {9, 8}}}},
      {"two ids share one range", 256, {{1, {40, 28}}, {2, {40, 28}}}},
      {"later id inside an earlier one", 256, {{1, {40, 28}}, {2, {5, 30}}}},
      {"earlier id inside a later one", 256, {{2, {40, 28}}, {1, {3, 29}}}},
      {"a chain of partial overlaps", 512, {{3, {50, 10}}, {1, {50, 41}}, {2, {50, 77}}}},
      {"overlaps beside entries apart",
       2048,
       {{1, {300, 0}}, {2, {37, 299}}, {3, {100, 320}}, {4, {101, 350}}, {5, {999, 1001}}}},
      {"apart entry's last word reads an overlapping one",
       512,
       {{1, {7, 100}}, {2, {20, 107}}, {3, {20, 110}}}},
      {"overlapping entry's last word reads an apart one",
       512,
       {{3, {7, 100}}, {4, {5, 102}}, {1, {40, 107}}}},
  };
  std::mt19937 random(17);
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (int i = 0; i < 40; ++i) all.push_back(randomLayoutApart(random));
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    Bytes read(c.packSize);
    std::generate(read.begin(), read.end(), [&] { return static_cast<std::uint8_t>(random()); });
    Bytes pack = read;
    unscrambleEntries(pack, c.entries);
    EXPECT_EQ(pack, byteByByte(read, c.entries));
  }
}

}  // namespace

namespace {

// Whole rounds, each word rotated by its amount, whichever way this
// processor takes them: both ways give the word-by-word rotation.
TEST(PackUnscramble, BothWaysOfTakingWholeRoundsGiveTheSameWords) {
  constexpr std::size_t kRounds = 9;
  std::mt19937 random(23);
  Bytes read(4 * kPackRotations.size() * kRounds);
  std::generate(read.begin(), read.end(), [&] { return static_cast<std::uint8_t>(random()); });
  Bytes expected = read;
  for (std::size_t j = 0; j < expected.size() / 4; ++j)
    storeWord(expected.data() + 4 * j,
              rotateLeft(loadWord(expected.data() + 4 * j), packRotation(j)));

  Bytes pack = read;
  unscrambleRoundsWordByWord(pack.data(), kRounds);
  EXPECT_EQ(pack, expected);
  if (hasAvx2Rounds()) {
    pack = read;
    unscrambleRoundsAvx2(pack.data(), kRounds);
    EXPECT_EQ(pack, expected);
  }
}

}  // namespace
