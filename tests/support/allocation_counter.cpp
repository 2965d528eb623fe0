/*
 * Replaces the global new and delete so tests can count allocations made on each thread, track how
 * many blocks are live across all threads, and make one chosen allocation fail. Every form of new
 * goes through allocate and every form of delete through release. allocate raises the thread's
 * count before deciding, so the failed allocation is counted too. A test arms a failure with
 * failAllocationOnThisThread and then checks with allocationFailureReached that the armed
 * allocation was actually reached.
 */
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocations = 0;
// Atomic because a block may be freed on a different thread from the one that made it; relaxed
// order suffices since only the total is read.
std::atomic<std::ptrdiff_t> live{0};
// The count at which an allocation is to fail; 0 for none.
thread_local std::size_t failingAt = 0;

void* allocate(std::size_t size) {
  // With 10 allocations so far, failAllocationOnThisThread(3) sets failingAt to 13, so the third
  // next call returns null and clears the target; only that one allocation fails.
  if (++allocations == failingAt) {
    failingAt = 0;
    return nullptr;
  }
  // malloc(0) may return null; new must not.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) live.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void release(void* block) {
  // Deleting null is a no-op and must not lower the live count.
  if (block == nullptr) return;
  live.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

namespace qev_test {

std::size_t allocationsOnThisThread() { return allocations; }

std::ptrdiff_t liveAllocations() { return live.load(std::memory_order_relaxed); }

// Passing 0 cancels any failure still pending.
void failAllocationOnThisThread(std::size_t nth) { failingAt = nth == 0 ? 0 : allocations + nth; }

// Also true when no failure was ever armed.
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
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
