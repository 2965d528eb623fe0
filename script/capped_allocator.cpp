#include "script/capped_allocator.h"

#include <cstdlib>

void* CappedAllocator::reallocate(void* self, void* block, std::size_t oldSize,
                                  std::size_t newSize) {
  auto& allocator = *static_cast<CappedAllocator*>(self);
  if (newSize == 0) {
    std::free(block);
    allocator.inUse_ -= oldSize;
    return nullptr;
  }
  // What is in use never exceeds the cap, so the room left cannot wrap.
  if (newSize > oldSize && newSize - oldSize > allocator.cap_ - allocator.inUse_) return nullptr;
  void* resized = std::realloc(block, newSize);
  if (resized == nullptr) {
    if (newSize > oldSize) return nullptr;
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
