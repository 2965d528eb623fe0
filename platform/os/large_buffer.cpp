/*
 * Owns one block from native::allocateLargePages and hands it back through release, which the
 * destructor and move assignment share; a moved-from buffer is left empty.
 */
#include "platform/os/large_buffer.h"

#include <utility>

#include "platform/os/large_pages.h"

namespace qev::os {

LargeBuffer::LargeBuffer(std::size_t size) {
  if (size == 0) return;
  // mapped_ can exceed size: on POSIX a 3 MB request maps 4 MB, two whole 2 MB pages.
  data_ = native::allocateLargePages(size, mapped_);
  if (data_ != nullptr) size_ = size;
}

LargeBuffer::~LargeBuffer() { release(); }

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

void LargeBuffer::release() {
  if (data_ != nullptr) native::releaseLargePages(data_, mapped_);
  data_ = nullptr;
  size_ = 0;
  mapped_ = 0;
}

}  // namespace qev::os
