#include <windows.h>

#include "platform/os/large_pages.h"

namespace qev::os::native {

// Large pages on Windows need a privilege a host process seldom holds, so the
// block is committed at once on the normal pages.
std::uint8_t* allocateLargePages(std::size_t size, std::size_t& mapped) {
  void* block = ::VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (block == nullptr) return nullptr;
  mapped = size;
  return static_cast<std::uint8_t*>(block);
}

void releaseLargePages(std::uint8_t* block, std::size_t) { ::VirtualFree(block, 0, MEM_RELEASE); }

}  // namespace qev::os::native
