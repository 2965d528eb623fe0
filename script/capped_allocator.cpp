#include "script/capped_allocator.h"

#include <cstdint>
#include <cstdlib>

CappedAllocator::CappedAllocator(std::size_t cap, std::size_t reserve)
    : cap_(cap),
      capWithReserve_(reserve > SIZE_MAX - cap ? SIZE_MAX : cap + reserve),
      limit_(cap) {}

void* CappedAllocator::reallocate(void* self, void* block, std::size_t oldSize,
                                  std::size_t newSize) {
  auto& allocator = *static_cast<CappedAllocator*>(self);
  if (newSize == 0) {
    std::free(block);
    allocator.inUse_ -= oldSize;
    return nullptr;
  }
  if (newSize > oldSize && newSize - oldSize >= allocator.largeGrowth_) {
    const std::size_t growth = newSize - oldSize;
    allocator.largeGrowths_ =
        growth < SIZE_MAX - allocator.largeGrowths_ ? allocator.largeGrowths_ + growth : SIZE_MAX;
  }
  // Once a reserve has closed, what is in use may stand above the limit.
  const std::size_t room =
      allocator.inUse_ < allocator.limit_ ? allocator.limit_ - allocator.inUse_ : 0;
  if (newSize > oldSize && newSize - oldSize > room) {
    allocator.refuse();
    return nullptr;
  }
  void* resized = std::realloc(block, newSize);
  if (resized == nullptr) {
    if (newSize > oldSize) {
      allocator.refuse();
      return nullptr;
    }
    // The old block holds the smaller size; the interpreter counts it as
    // newSize bytes from now on, and so does the cap.
    resized = block;
  }
  allocator.inUse_ = allocator.inUse_ - oldSize + newSize;
  if (allocator.inUse_ >= allocator.stepMark_) {
    allocator.stepMark_ = SIZE_MAX;
    if (allocator.stepDue_ != nullptr) allocator.stepDue_(allocator.stepContext_);
  }
  return resized;
}

// The interpreter raises its memory error as this returns; no collection can
// run in here (the interpreter calls its allocator from inside the collector
// and halfway through building its objects), so the collection that may make
// room comes at the next place one can run.
void CappedAllocator::refuse() {
  refused_ = true;
  if (stepDue_ != nullptr) stepDue_(stepContext_);
}
