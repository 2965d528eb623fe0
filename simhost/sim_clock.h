// The stand-in host's simulated time. Frames advance it by 1/fps each; a
// jump moves it on between two frames, as a pause does. The module's clock
// reads its whole seconds counted from a fixed start, so runs repeat.
#pragma once

#include <cstdint>

namespace simhost {

class SimClock {
 public:
  // 2023-11-14 22:13:20 UTC: any fixed moment serves.
  static constexpr std::int64_t kStartSeconds = 1'700'000'000;

  explicit SimClock(unsigned framesPerSecond = 60);

  unsigned framesPerSecond() const { return fps_; }
  double frameSeconds() const { return 1.0 / fps_; }

  void advanceFrame() { ++frames_; }
  void jump(double seconds) { jumped_ += seconds; }

  std::uint64_t frames() const { return frames_; }
  double elapsedSeconds() const;
  std::int64_t wholeSeconds() const;

 private:
  unsigned fps_;
  std::uint64_t frames_ = 0;
  double jumped_ = 0;
};

}  // namespace simhost
