/*
 * Checks that messageBox records each box and only then hands it to any sink set through the
 * control API. It also checks that reset clears both the sink and the records.
 */
#include <gtest/gtest.h>

#include "platform/os/os.h"
#include "platform/os/os_control.h"

namespace {

using qev::os::control::MessageBoxRecord;

class MessageBoxTest : public ::testing::Test {
 protected:
  void TearDown() override { qev::os::control::reset(); }
};

TEST_F(MessageBoxTest, SinkTakesEveryBoxAfterItIsRecorded) {
  std::vector<std::size_t> recordedWhenSunk;
  std::vector<std::string> captions;
  qev::os::control::setMessageBoxSink([&](const MessageBoxRecord& box) {
    // Reads 1 and then 2, which shows each box is already recorded when the sink sees it.
    recordedWhenSunk.push_back(qev::os::control::messageBoxes().size());
    captions.push_back(box.caption);
  });
  qev::os::messageBox("first", "A", 0);
  qev::os::messageBox("second", "B", qev::os::kMessageBoxIconError);
  EXPECT_EQ(captions, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(recordedWhenSunk, (std::vector<std::size_t>{1, 2}));
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "second");
  EXPECT_EQ(boxes[1].style, qev::os::kMessageBoxIconError);
}

TEST_F(MessageBoxTest, ResetDropsTheSinkAndTheRecords) {
  int sunk = 0;
  qev::os::control::setMessageBoxSink([&](const MessageBoxRecord&) { ++sunk; });
  qev::os::messageBox("before", "A", 0);
  // With the sink gone, the next box is written to stderr as "[message box] caption: text" and is
  // still recorded, so sunk stays at 1 and one record remains.
  qev::os::control::reset();
  EXPECT_TRUE(qev::os::control::messageBoxes().empty());
  testing::internal::CaptureStderr();
  qev::os::messageBox("after", "B", 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[message box] B: after\n");
  EXPECT_EQ(sunk, 1);
  EXPECT_EQ(qev::os::control::messageBoxes().size(), 1u);
}

}  // namespace
