/*
 * Tests reading a whole file and replacing a file's contents through a temporary file beside it.
 * readWholeFile returns the bytes unchanged, or nullopt for a missing path or a folder.
 * replaceFileContents writes into the path given by temporaryFileFor and must leave the target as
 * it was whenever it reports anything but Written. It must also keep the target's permission bits,
 * write through symbolic links to the final file, and leave no temporary file behind.
 */
#include "installer/file_writing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/installer/file_size_limit.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using installer_test::FileSizeLimit;
using qev_test::readBytes;
using qev_test::TempFolder;
using qev_test::writeBytes;

TEST(FileWritingTest, ReadsBytesUnchangedAndFailsOnWhatIsNoFile) {
  TempFolder folder;
  // CR LF and an embedded NUL show that no text-mode conversion or C-string cut happens; the
  // explicit length 6 keeps the NUL in the string.
  writeBytes(folder.path() / "f", std::string("a\r\nb\0c", 6));
  EXPECT_EQ(readWholeFile(folder.path() / "f"), std::string("a\r\nb\0c", 6));
  writeBytes(folder.path() / "empty", "");
  EXPECT_EQ(readWholeFile(folder.path() / "empty"), "");
  EXPECT_EQ(readWholeFile(folder.path() / "missing"), std::nullopt);
  fs::create_directory(folder.path() / "dir");
  EXPECT_EQ(readWholeFile(folder.path() / "dir"), std::nullopt);
}

TEST(FileWritingTest, ReplacesContentAndKeepsPermissions) {
  TempFolder folder;
  const auto target = folder.path() / "dll.xml";
  EXPECT_EQ(replaceFileContents(target, "new"), WriteResult::Written);
  EXPECT_EQ(readBytes(target), "new");

  // The mode is narrowed first so the test shows that the replaced file takes over the old mode.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(replaceFileContents(target, "newer\r\n"), WriteResult::Written);
  EXPECT_EQ(readBytes(target), "newer\r\n");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(temporaryFileFor(target)));
}

TEST(FileWritingTest, WriteProtectedTargetIsLeftAlone) {
  // Without owner write the target is refused with CannotOpen, though its folder is writable and
  // the temporary file could be made there.
  for (const auto mode : {fs::perms::owner_read,
                          fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
    TempFolder folder;
    const auto target = folder.path() / "dll.xml";
    writeBytes(target, "old");
    fs::permissions(target, mode);
    EXPECT_EQ(replaceFileContents(target, "new"), WriteResult::CannotOpen);
    EXPECT_EQ(readBytes(target), "old");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, mode);
    EXPECT_FALSE(fs::exists(temporaryFileFor(target)));
  }
}

TEST(FileWritingTest, LinkIsFollowedAndStaysALink) {
  TempFolder folder;
  const auto real = folder.path() / "data" / "dll.xml";
  fs::create_directories(real.parent_path());
  writeBytes(real, "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto first = folder.path() / "first";
  const auto second = folder.path() / "second";
  // second points at first, which points at data/dll.xml relative to its own folder, so the chain
  // must be resolved from each link's folder, not the working directory.
  fs::create_symlink("data/dll.xml", first);  // relative to the link's own folder
  fs::create_symlink(first, second);

  // Only the final file changes; both links remain links and the real file keeps its group-read
  // bit.
  EXPECT_EQ(replaceFileContents(second, "new"), WriteResult::Written);
  EXPECT_TRUE(fs::is_symlink(second));
  EXPECT_TRUE(fs::is_symlink(first));
  EXPECT_EQ(readBytes(real), "new");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A link that points at itself names no file to write.
  const auto loop = folder.path() / "loop";
  fs::create_symlink("loop", loop);
  EXPECT_EQ(replaceFileContents(loop, "new"), WriteResult::CannotOpen);
  EXPECT_TRUE(fs::is_symlink(loop));
}

TEST(FileWritingTest, StaleTemporaryFileIsReplacedNotWrittenThrough) {
  TempFolder folder;
  const auto target = folder.path() / "dll.xml";
  const auto elsewhere = folder.path() / "elsewhere";
  writeBytes(elsewhere, "keep");
  // A leftover temporary path that is a link must be replaced, not followed, or the new bytes
  // would land in elsewhere.
  fs::create_symlink(elsewhere, temporaryFileFor(target));
  EXPECT_EQ(replaceFileContents(target, "new"), WriteResult::Written);
  EXPECT_EQ(readBytes(target), "new");
  EXPECT_EQ(readBytes(elsewhere), "keep");
}

TEST(FileWritingTest, FailedWriteLeavesTheTargetAsItWas) {
  // Each row breaks a different step: a folder as target fails the write, a folder where the
  // temporary file goes fails the open, and a 10-byte size cap fails writing 100 bytes part-way.
  const struct {
    const char* name;
    bool targetIsFolder;
    bool temporaryIsFolder;
    bool sizeLimited;
    WriteResult result;
  } cases[] = {
      {"target is a folder", true, false, false, WriteResult::WriteFailed},
      {"temporary file cannot be created", false, true, false, WriteResult::CannotOpen},
      {"write stops part-way", false, false, true, WriteResult::WriteFailed},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const auto target = folder.path() / "dll.xml";
    if (c.targetIsFolder) {
      fs::create_directory(target);
    } else {
      writeBytes(target, "old");
    }
    if (c.temporaryIsFolder) fs::create_directory(temporaryFileFor(target));
    WriteResult result;
    {
      // The cap lives only in this block, so reading the files back and the later rows run without
      // it.
      std::optional<FileSizeLimit> limit;
      if (c.sizeLimited) limit.emplace(10);
      result = replaceFileContents(target, std::string(100, 'x'));
    }
    EXPECT_EQ(result, c.result) << c.name;
    if (c.targetIsFolder) {
      EXPECT_TRUE(fs::is_directory(target)) << c.name;
    } else {
      EXPECT_EQ(readBytes(target), "old") << c.name;
    }
    // No temporary file is left behind; a folder in its place stays.
    EXPECT_EQ(fs::exists(temporaryFileFor(target)), c.temporaryIsFolder) << c.name;
  }
}

}  // namespace
