// The worker's commands: sound ids to open, refill or destroy, in order of
// arrival. Id 0 tells the worker to end.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

class SoundCommandQueue {
 public:
  void push(std::uint32_t soundId);
  // Waits for the next id.
  std::uint32_t pop();

  // The worker marks every id it took as handled; waitUntilHandled returns
  // once every id pushed before the call is.
  void markHandled();
  void waitUntilHandled();

 private:
  std::mutex lock_;
  std::condition_variable pushed_;
  std::condition_variable handled_;
  std::deque<std::uint32_t> ids_;
  std::uint64_t pushedCount_ = 0;
  std::uint64_t handledCount_ = 0;
};
