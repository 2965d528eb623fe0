#include "sound/voice_callback.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/allocation_counter.h"

namespace {

// The audio engine's own thread calls a voice's buffer end, so nothing may
// leave it: without memory for the sound's id the refill it asks for is
// lost, and the queue takes the next ones as before.
TEST(VoiceCallbackTest, BufferEndWithoutMemoryLosesOnlyThatRefill) {
  SoundCommandQueue queue;
  VoiceCallback callback(7, queue);
  // The queue allocates for some pushes only: buffer ends go on until the
  // one whose push needed memory failed.
  qev_test::failAllocationOnThisThread(1);
  int ends = 0;
  while (!qev_test::allocationFailureReached() && ends < 100000) {
    callback.OnBufferEnd(nullptr);
    ++ends;
  }
  ASSERT_TRUE(qev_test::allocationFailureReached());
  callback.OnBufferEnd(nullptr);
  queue.push(0);
  int queued = 0;
  while (true) {
    const std::uint32_t id = queue.pop();
    if (id == 0) break;
    EXPECT_EQ(id, 7u);
    ++queued;
  }
  EXPECT_EQ(queued, ends);  // every buffer end but the one without memory
}

}  // namespace
