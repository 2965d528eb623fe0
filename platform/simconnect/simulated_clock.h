// The host's simulated time, which paces the recurring system events.
#pragma once

#include <string_view>
#include <vector>

namespace simconnect_standin {

class SimulatedClock {
 public:
  // Moves time on by one frame and puts the system events now due in `due`
  // (emptied first; the caller keeps it, so its room serves every frame):
  // "Frame" first, then "6Hz", "1sec" and "4sec" once for each end of their
  // period that the step crossed. A step that crosses more than
  // kMaxEventsPerStep ends of one period (a long stall) sends that many: the
  // host does not catch up on missed beats. A negative, infinite or NaN step
  // counts as 0 seconds, one longer than a day as a day.
  void advance(double seconds, std::vector<std::string_view>& due);
  // Frames per simulated second of the last step (60 before the first).
  float frameRate() const { return frameRate_; }

  static constexpr int kMaxEventsPerStep = 100;

 private:
  double now_ = 0;
  float frameRate_ = 60;
};

}  // namespace simconnect_standin
