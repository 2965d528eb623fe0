#include "platform/os/large_buffer.h"

#include <sys/mman.h>

#include <utility>

namespace qev::os {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

// Mapped with room to start on a large-page boundary, so every whole large
// page of the block can be one; the system falls back to small pages where
// it has no large ones.
LargeBuffer::LargeBuffer(std::size_t size) {
  if (size == 0) return;
  const std::size_t rounded = (size + kLargePage - 1) / kLargePage * kLargePage;
  const std::size_t mapped = rounded + kLargePage;
  void* region =
      ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) return;
  auto* begin = static_cast<std::uint8_t*>(region);
  const auto address = reinterpret_cast<std::uintptr_t>(begin);
  auto* aligned = begin + ((kLargePage - address % kLargePage) % kLargePage);
  // Only the aligned part is kept; the rest goes back at once.
  if (aligned > begin) ::munmap(begin, static_cast<std::size_t>(aligned - begin));
  const std::size_t tail = mapped - static_cast<std::size_t>(aligned - begin) - rounded;
  if (tail > 0) ::munmap(aligned + rounded, tail);
  ::madvise(aligned, rounded, MADV_HUGEPAGE);
  data_ = aligned;
  size_ = size;
  mapped_ = rounded;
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
  if (data_ != nullptr) ::munmap(data_, mapped_);
  data_ = nullptr;
  size_ = 0;
  mapped_ = 0;
}

}  // namespace qev::os
