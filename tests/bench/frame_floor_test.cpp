// The frame benchmark's floor does the work the module's frame must do: run
// over the recorded frames, the example aircraft's own script, brought to the
// state the module's copy had, gives on each frame's inputs exactly the
// outputs the module wrote in that frame. A floor that ran a cheaper or
// different script, or skipped the frames before, would not.
#include "bench/frame_floor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>

namespace {

constexpr int kRecordedFrames = 120;

std::size_t outputIndex(std::string_view name) {
  for (std::size_t i = 0; i < kScriptOutputSlots.size(); ++i)
    if (kScriptOutputSlots[i].name == name) return i;
  ADD_FAILURE() << "no output slot " << name;
  return 0;
}

TEST(FrameFloor, TheBareScriptGivesTheModulesOutputsOnTheRecordedInputs) {
  auto recorded =
      frame_floor::recordExampleAircraft({QEV_MODULE_FILE, QEV_EXAMPLE_SCRIPT, QEV_EXAMPLE_PACK},
                                         "qev_frame_floor_test", kRecordedFrames);
  ASSERT_TRUE(recorded.aircraft) << "the example aircraft did not start";
  const frame_floor::Recording& recording = recorded.recording;
  // The "lua" gauge runs the script from its 21st frame; the aircraft has
  // run 210 frames when recording starts.
  EXPECT_GE(recording.warmUpInputs.size(), 180u);

  const std::vector<frame_floor::RecordedFrame> frames = recording.frames;
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kRecordedFrames));
  frame_floor::Floor floor(recorded.recording, recorded.aircraft->host().panelTable(),
                           QEV_EXAMPLE_SCRIPT);
  ASSERT_TRUE(floor.scriptLoaded());
  int differing = 0;
  std::ostringstream first;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const frame_floor::RecordedFrame& frame = frames[f];
    ASSERT_TRUE(frame.scriptCalled) << "recorded frame " << f << " holds no script exchange";
    floor.run();
    for (std::size_t i = 0; i < kScriptOutputSlots.size(); ++i) {
      const ScriptOutputSlot& slot = kScriptOutputSlots[i];
      const double floorValue = floor.scriptOutputs()[static_cast<std::size_t>(slot.slot)];
      if (floorValue == frame.scriptOutputs[i]) continue;
      if (differing++ == 0)
        first << "frame " << f << ", \"" << slot.name << "\": the floor's script gives "
              << floorValue << ", the module wrote " << frame.scriptOutputs[i];
    }
  }
  EXPECT_EQ(differing, 0) << first.str();
  // The engine runs through the recorded frames, so the outputs compared
  // are not merely zero on both sides.
  EXPECT_GT(frames.back().scriptOutputs[outputIndex("Eng1_RPM")], 1000.0);
}

}  // namespace
