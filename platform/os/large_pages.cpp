#include "platform/os/large_pages.h"

#include <sys/mman.h>

namespace qev::os::native {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

// Mapped with room to start on a large-page boundary, so every whole large
// page of the block can be one; the system falls back to small pages where
// it has no large ones.
std::uint8_t* allocateLargePages(std::size_t size, std::size_t& mapped) {
  const std::size_t rounded = (size + kLargePage - 1) / kLargePage * kLargePage;
  const std::size_t reserved = rounded + kLargePage;
  void* region =
      ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) return nullptr;
  auto* begin = static_cast<std::uint8_t*>(region);
  const auto address = reinterpret_cast<std::uintptr_t>(begin);
  auto* aligned = begin + ((kLargePage - address % kLargePage) % kLargePage);
  // Only the aligned part is kept; the rest goes back at once.
  if (aligned > begin) ::munmap(begin, static_cast<std::size_t>(aligned - begin));
  const std::size_t tail = reserved - static_cast<std::size_t>(aligned - begin) - rounded;
  if (tail > 0) ::munmap(aligned + rounded, tail);
  ::madvise(aligned, rounded, MADV_HUGEPAGE);
  mapped = rounded;
  return aligned;
}

void releaseLargePages(std::uint8_t* block, std::size_t mapped) { ::munmap(block, mapped); }

}  // namespace qev::os::native
