#include "simhost/sim_clock.h"

#include <cmath>

namespace simhost {

SimClock::SimClock(unsigned framesPerSecond) : fps_(framesPerSecond == 0 ? 60 : framesPerSecond) {}

// Whole seconds of frames are counted apart from the frames' remainder, so
// the sum does not drift however long the run.
double SimClock::elapsedSeconds() const {
  return static_cast<double>(frames_ / fps_) + static_cast<double>(frames_ % fps_) / fps_ + jumped_;
}

std::int64_t SimClock::wholeSeconds() const {
  return kStartSeconds + static_cast<std::int64_t>(std::floor(elapsedSeconds()));
}

}  // namespace simhost
