// Memory for a large block that is filled whole at once, such as a file read
// in one go. It is laid on the largest pages the system gives, so filling it
// takes a page fault per few megabytes instead of one per 4 kB: on a loaded
// or virtual machine those faults, not the copy, are what a large read costs.
// The bytes start undefined.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qev::os {

class LargeBuffer {
 public:
  LargeBuffer() = default;
  // Empty when the memory cannot be had.
  explicit LargeBuffer(std::size_t size);
  ~LargeBuffer();
  LargeBuffer(LargeBuffer&& other) noexcept;
  LargeBuffer& operator=(LargeBuffer&& other) noexcept;
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  void release();

  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;
};

}  // namespace qev::os
