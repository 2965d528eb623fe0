/*
 * Tests the store's file operations in a temporary folder: writeStateFile replaces a file whole,
 * StateFileReader reads byte ranges, and copyStateFile and moveStateFile replace a target. An
 * observer installed in SetUp records each reported action with its file name and, for failures, a
 * reason, so each test can assert exactly which events a call produced. setWriteLimitForTesting
 * caps how many bytes a write may put on disk, which lets tests make a write fail partway. The
 * shared replacements run all three ways against read-only, linked and private targets.
 */
#include "store/state_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/os/file_trace.h"
#include "tests/store/byte_files.h"
#include "tests/support/temp_folder.h"

namespace {

class StateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The observer keeps only the file name, so events read like "written log.dat" whatever folder
    // the file is in.
    qev::os::control::setFileEventObserver([this](const qev::os::FileEvent& event) {
      events.push_back(std::string(qev::os::fileActionName(event.action)) + " " +
                       event.path.filename().string());
      reasons.push_back(event.reason);
    });
  }
  // Both hooks are cleared so that a limit or an observer set by one test cannot reach writes made
  // after it.
  void TearDown() override {
    qev::os::control::setFileEventObserver(nullptr);
    setWriteLimitForTesting(nullptr);
  }

  std::filesystem::path file(const char* name) const { return folder.path() / name; }

  static std::filesystem::perms modeOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions();
  }

  qev_test::TempFolder folder;
  std::vector<std::string> events;
  std::vector<std::string> reasons;  // of each event, empty but for failures
};

// The 100-byte file shrinks to 3 bytes, so a write that overwrote in place without truncating
// would leave 97 old bytes behind. Only one event is reported, for log.dat, and none names a
// temporary.
TEST_F(StateFileTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
  writeBytes(file("log.dat"), std::vector<std::uint8_t>(100, 7));
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  EXPECT_TRUE(writeStateFile(file("log.dat"), bytes));
  EXPECT_EQ(fileBytes(file("log.dat")), bytes);
  EXPECT_FALSE(std::filesystem::exists(file("log.dat.tmp")));
  EXPECT_EQ(events, std::vector<std::string>{"written log.dat"});
}

// A full disk or a crash in the middle of a write: the file keeps every byte
// of its previous content.
TEST_F(StateFileTest, WriteThatFailsHalfwayLeavesTheOldFileWhole) {
  const std::vector<std::uint8_t> old(3232, 0x5A);
  writeBytes(file("log.dat"), old);
  // The limit of 1616 lets half of the 3232 new bytes reach the disk before the write fails. Every
  // one of the old 3232 bytes of 0x5A must remain.
  setWriteLimitForTesting([](const std::filesystem::path&) { return std::size_t{1616}; });
  EXPECT_FALSE(writeStateFile(file("log.dat"), std::vector<std::uint8_t>(3232, 1)));
  EXPECT_EQ(fileBytes(file("log.dat")), old);
  EXPECT_FALSE(std::filesystem::exists(file("log.dat.tmp")));
  EXPECT_EQ(events, std::vector<std::string>{"write failed log.dat"});

  // A write that the limit lets through completes.
  setWriteLimitForTesting([](const std::filesystem::path&) { return std::nullopt; });
  EXPECT_TRUE(writeStateFile(file("log.dat"), std::vector<std::uint8_t>{9}));
  EXPECT_EQ(fileBytes(file("log.dat")), std::vector<std::uint8_t>{9});
}

// A missing parent folder and an empty path both make the write fail.
TEST_F(StateFileTest, WriteFailsWithoutItsFolderOrPath) {
  EXPECT_FALSE(writeStateFile(file("missing") / "log.dat", std::vector<std::uint8_t>{1}));
  EXPECT_FALSE(writeStateFile({}, std::vector<std::uint8_t>{1}));
  // A folder in the target's place is not replaced.
  std::filesystem::create_directory(file("taken"));
  std::filesystem::create_directory(file("taken") / "inside");
  // The target is a folder that is not empty. The write fails, and the folder keeps its content.
  EXPECT_FALSE(writeStateFile(file("taken"), std::vector<std::uint8_t>{1}));
  EXPECT_TRUE(std::filesystem::is_directory(file("taken") / "inside"));
}

TEST_F(StateFileTest, ReaderReadsByOffsetUpToTheEnd) {
  writeBytes(file("f"), {1, 2, 3, 4, 5});
  StateFileReader reader(file("f"));
  ASSERT_TRUE(reader.isOpen());
  EXPECT_EQ(reader.size(), 5u);
  // read(offset, count) returns at most count bytes, cut at the end of the file. From 3 with 10
  // asked it gives 4 and 5; from 5, the end of a 5-byte file, it gives an empty vector rather than
  // failing.
  EXPECT_EQ(reader.read(1, 2), (std::vector<std::uint8_t>{2, 3}));
  EXPECT_EQ(reader.read(3, 10), (std::vector<std::uint8_t>{4, 5}));
  EXPECT_EQ(reader.read(5, 10), std::vector<std::uint8_t>{});
  EXPECT_EQ(reader.read(0, 1), std::vector<std::uint8_t>{1});

  // A reader opens nothing for a missing file, a folder or an empty path. A read on such a reader
  // returns a value that tests false, unlike the empty vector a read at the end of an open file
  // gives.
  EXPECT_FALSE(StateFileReader(file("missing")).isOpen());
  EXPECT_FALSE(StateFileReader(folder.path()).isOpen());
  EXPECT_FALSE(StateFileReader({}).isOpen());
  EXPECT_FALSE(StateFileReader(file("missing")).read(0, 1));
}

TEST_F(StateFileTest, CopyAndMoveReplaceTheirTarget) {
  writeBytes(file("a"), {1});
  writeBytes(file("b"), {2, 2});
  // Copying onto b replaces its two bytes with one; the move then takes b away and leaves its
  // content at c.
  EXPECT_TRUE(copyStateFile(file("a"), file("b")));
  EXPECT_EQ(fileBytes(file("b")), std::vector<std::uint8_t>{1});
  EXPECT_EQ(moveStateFile(file("b"), file("c")), StateFileMove::Moved);
  EXPECT_FALSE(std::filesystem::exists(file("b")));
  EXPECT_EQ(fileBytes(file("c")), std::vector<std::uint8_t>{1});

  // Both calls fail on a missing source and leave c as it was. The move reports NothingToMove
  // rather than a failure.
  EXPECT_FALSE(copyStateFile(file("missing"), file("c")));
  EXPECT_EQ(moveStateFile(file("missing"), file("c")), StateFileMove::NothingToMove);
  EXPECT_EQ(fileBytes(file("c")), std::vector<std::uint8_t>{1});
  // Events name the target of each call, and the two calls on a missing source report nothing, so
  // only two events appear.
  EXPECT_EQ(events, (std::vector<std::string>{"copied b", "moved c"}));
}

// A failed write says why, so the host can tell the user.
TEST_F(StateFileTest, AFailedWriteCarriesItsReason) {
  using std::filesystem::perms;
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* target;
    std::string reason;
  };
  // Each case sets up one failure. The reason is the system's error text, except for a read-only
  // file, which carries the store's own message.
  const Case cases[] = {
      {"disk full halfway",
       [] { setWriteLimitForTesting([](const std::filesystem::path&) { return std::size_t{1}; }); },
       "log.dat", "No space left on device"},
      {"no folder", [] {}, "missing/log.dat", "No such file or directory"},
      {"target is a folder", [this] { std::filesystem::create_directory(file("dir.dat")); },
       "dir.dat", "Is a directory"},
      {"protected",
       [this] {
         writeBytes(file("ro.dat"), {5});
         std::filesystem::permissions(file("ro.dat"), perms::owner_read);
       },
       "ro.dat", "the file is protected from writing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    reasons.clear();
    c.arrange();
    EXPECT_FALSE(writeStateFile(file(c.target), std::vector<std::uint8_t>{1, 2}));
    // The disk-full case installs a limit, so it is cleared straight after the write and the later
    // cases write without one.
    setWriteLimitForTesting(nullptr);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(reasons, std::vector<std::string>{c.reason});
  }
  // The protected case leaves ro.dat read-only, so owner write is added back and the file is not
  // left protected when the test ends.
  std::filesystem::permissions(file("ro.dat"), perms::owner_write,
                               std::filesystem::perm_options::add);
}

// The three ways the store replaces a file, each given the file it replaces.
struct Replacement {
  const char* name;
  std::function<bool(const std::filesystem::path& target)> replace;
};

std::vector<Replacement> replacements(const std::filesystem::path& source) {
  // A write puts the single byte 1 into the target, and copy and move take the same byte from
  // source, so each successful replacement leaves the target holding {1}. The lambdas capture
  // source by value, so they stay usable after this function returns.
  return {
      {"write",
       [](const auto& target) { return writeStateFile(target, std::vector<std::uint8_t>{1}); }},
      {"copy", [source](const auto& target) { return copyStateFile(source, target); }},
      {"move",
       [source](const auto& target) {
         // Only Moved counts as success; NothingToMove or any other result counts as a failure.
         return moveStateFile(source, target) == StateFileMove::Moved;
       }},
  };
}

// A log the user set to read-only stays as it is, content and mode; the
// failure is reported as a failed write of that file.
TEST_F(StateFileTest, WriteProtectedFileIsLeftAlone) {
  using std::filesystem::perms;
  // source is rewritten on each pass because a move that succeeded would have taken it away. Here
  // every replacement must fail, and the move must leave source in place.
  for (const auto& [name, replace] : replacements(file("source"))) {
    events.clear();
    writeBytes(file("source"), {1});
    writeBytes(file("log.dat"), {5, 5});
    std::filesystem::permissions(file("log.dat"),
                                 perms::owner_read | perms::group_read | perms::others_read);
    EXPECT_FALSE(replace(file("log.dat"))) << name;
    EXPECT_EQ(fileBytes(file("log.dat")), (std::vector<std::uint8_t>{5, 5})) << name;
    EXPECT_EQ(modeOf(file("log.dat")), perms::owner_read | perms::group_read | perms::others_read)
        << name;
    EXPECT_TRUE(std::filesystem::exists(file("source"))) << name;
    EXPECT_FALSE(std::filesystem::exists(file("log.dat.tmp"))) << name;
    // Copy and move failures on the protected file are reported as a failed write of log.dat, the
    // same event a direct write gives.
    EXPECT_EQ(events, std::vector<std::string>{"write failed log.dat"}) << name;
    // Owner write is put back so that the next pass can rewrite log.dat with writeBytes.
    std::filesystem::permissions(file("log.dat"), perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
}

// A log kept elsewhere behind a link: the link stays a link and the file it
// leads to (through a second link) gets the new content, keeping its mode.
TEST_F(StateFileTest, LinkedFileIsReplacedWhereItLeads) {
  using std::filesystem::perms;
  std::filesystem::create_directory(file("elsewhere"));
  const auto real = file("elsewhere") / "log.dat";
  // The link text in middle is relative, so it resolves against middle's own folder to
  // elsewhere/log.dat. log.dat points to middle by an absolute path, which makes a chain of two
  // links.
  std::filesystem::create_symlink("elsewhere/log.dat", file("middle"));
  std::filesystem::create_symlink(file("middle"), file("log.dat"));
  for (const auto& [name, replace] : replacements(file("source"))) {
    writeBytes(file("source"), {1});
    writeBytes(real, {5, 5});
    std::filesystem::permissions(real, perms::owner_read | perms::owner_write);
    // Each replacement must go through both links: the links stay links, and only the real file's
    // content changes, keeping its owner write bit.
    EXPECT_TRUE(replace(file("log.dat"))) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(file("log.dat"))) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(file("middle"))) << name;
    EXPECT_EQ(fileBytes(real), std::vector<std::uint8_t>{1}) << name;
    EXPECT_EQ(modeOf(real) & perms::owner_write, perms::owner_write) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(file("elsewhere") / "log.dat.tmp"));

  // A chain of links that loops leads nowhere: nothing is written.
  std::filesystem::create_symlink(file("loop_b"), file("loop_a"));
  std::filesystem::create_symlink(file("loop_a"), file("loop_b"));
  EXPECT_FALSE(writeStateFile(file("loop_a"), std::vector<std::uint8_t>{1}));
  EXPECT_TRUE(std::filesystem::is_symlink(file("loop_a")));
}

// A file the user made private stays private when the store rewrites it.
TEST_F(StateFileTest, ReplacedFileKeepsItsPermissions) {
  using std::filesystem::perms;
  // source carries every permission bit, so a write or copy that gave log.dat the source's mode
  // would fail the exact mode check below.
  writeBytes(file("source"), {1});
  std::filesystem::permissions(file("source"), perms::all);
  auto rewrites = replacements(file("source"));
  rewrites.pop_back();  // a moved file brings its own permissions
  for (const auto& [name, replace] : rewrites) {
    writeBytes(file("log.dat"), {5, 5});
    // log.dat is reset to owner read and write before each pass, and after the replacement its
    // mode must be exactly that.
    std::filesystem::permissions(file("log.dat"), perms::owner_read | perms::owner_write);
    EXPECT_TRUE(replace(file("log.dat"))) << name;
    EXPECT_EQ(fileBytes(file("log.dat")), std::vector<std::uint8_t>{1}) << name;
    EXPECT_EQ(modeOf(file("log.dat")), perms::owner_read | perms::owner_write) << name;
  }
}

}  // namespace
