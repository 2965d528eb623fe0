// The system's calls behind LargeBuffer: a block of memory on the largest
// pages the system gives, and its release.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qev::os::native {

// At least `size` bytes, readable and writable; null when the memory cannot
// be had. `mapped` is what releaseLargePages must be given back.
std::uint8_t* allocateLargePages(std::size_t size, std::size_t& mapped);
void releaseLargePages(std::uint8_t* block, std::size_t mapped);

}  // namespace qev::os::native
