#include "store/state_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/file_trace.h"
#include "tests/store/byte_files.h"
#include "tests/support/temp_folder.h"

namespace {

class StateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qev::os::control::setFileEventObserver([this](const qev::os::FileEvent& event) {
      events.push_back(std::string(qev::os::fileActionName(event.action)) + " " +
                       event.path.filename().string());
    });
  }
  void TearDown() override {
    qev::os::control::setFileEventObserver(nullptr);
    setWriteLimitForTesting(nullptr);
  }

  std::filesystem::path file(const char* name) const { return folder.path() / name; }

  qev_test::TempFolder folder;
  std::vector<std::string> events;
};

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

TEST_F(StateFileTest, WriteFailsWithoutItsFolderOrPath) {
  EXPECT_FALSE(writeStateFile(file("missing") / "log.dat", std::vector<std::uint8_t>{1}));
  EXPECT_FALSE(writeStateFile({}, std::vector<std::uint8_t>{1}));
  // A folder in the target's place is not replaced.
  std::filesystem::create_directory(file("taken"));
  std::filesystem::create_directory(file("taken") / "inside");
  EXPECT_FALSE(writeStateFile(file("taken"), std::vector<std::uint8_t>{1}));
  EXPECT_TRUE(std::filesystem::is_directory(file("taken") / "inside"));
}

TEST_F(StateFileTest, ReaderReadsByOffsetUpToTheEnd) {
  writeBytes(file("f"), {1, 2, 3, 4, 5});
  StateFileReader reader(file("f"));
  ASSERT_TRUE(reader.isOpen());
  EXPECT_EQ(reader.size(), 5u);
  EXPECT_EQ(reader.read(1, 2), (std::vector<std::uint8_t>{2, 3}));
  EXPECT_EQ(reader.read(3, 10), (std::vector<std::uint8_t>{4, 5}));
  EXPECT_EQ(reader.read(5, 10), std::vector<std::uint8_t>{});
  EXPECT_EQ(reader.read(0, 1), std::vector<std::uint8_t>{1});

  EXPECT_FALSE(StateFileReader(file("missing")).isOpen());
  EXPECT_FALSE(StateFileReader(folder.path()).isOpen());
  EXPECT_FALSE(StateFileReader({}).isOpen());
  EXPECT_FALSE(StateFileReader(file("missing")).read(0, 1));
}

TEST_F(StateFileTest, CopyAndMoveReplaceTheirTarget) {
  writeBytes(file("a"), {1});
  writeBytes(file("b"), {2, 2});
  EXPECT_TRUE(copyStateFile(file("a"), file("b")));
  EXPECT_EQ(fileBytes(file("b")), std::vector<std::uint8_t>{1});
  EXPECT_TRUE(moveStateFile(file("b"), file("c")));
  EXPECT_FALSE(std::filesystem::exists(file("b")));
  EXPECT_EQ(fileBytes(file("c")), std::vector<std::uint8_t>{1});

  EXPECT_FALSE(copyStateFile(file("missing"), file("c")));
  EXPECT_FALSE(moveStateFile(file("missing"), file("c")));
  EXPECT_EQ(fileBytes(file("c")), std::vector<std::uint8_t>{1});
  EXPECT_EQ(events, (std::vector<std::string>{"copied b", "moved c"}));
}

}  // namespace
