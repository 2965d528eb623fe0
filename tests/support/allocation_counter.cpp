#include "tests/support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocations = 0;
// The count at which an allocation is to fail; 0 for none.
thread_local std::size_t failingAt = 0;

void* allocate(std::size_t size) {
  if (++allocations == failingAt) {
    failingAt = 0;
    return nullptr;
  }
  // malloc(0) may return null; new must not.
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

namespace qev_test {

std::size_t allocationsOnThisThread() { return allocations; }

void failAllocationOnThisThread(std::size_t nth) { failingAt = nth == 0 ? 0 : allocations + nth; }

bool allocationFailureReached() { return failingAt == 0; }

}  // namespace qev_test

void* operator new(std::size_t size) {
  if (void* block = allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* block = allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
