// The interpreter's memory: the C library's heap, up to a cap on what the
// script holds at once. An allocation beyond the cap fails, and the
// interpreter raises its memory error ("not enough memory") inside the call
// that asked, so a script that keeps filling memory fails as a script error
// instead of starving the host's process. A reserve beyond the cap is opened
// only for the few calls that must still get through when the script has
// filled its memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

class CappedAllocator {
 public:
  CappedAllocator(std::size_t cap, std::size_t reserve);
  CappedAllocator(const CappedAllocator&) = delete;
  CappedAllocator& operator=(const CappedAllocator&) = delete;

  // The interpreter's allocation function (lua_Alloc), `self` being the
  // allocator: frees when newSize is 0, else allocates or resizes `block`
  // (of oldSize bytes). A block never fails to shrink, as the interpreter
  // relies on.
  static void* reallocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);

  // While one lives, the interpreter may hold the reserve beyond the cap.
  // When it ends the cap is back: what the interpreter then holds beyond it
  // can only be freed, and nothing more is allocated until it is.
  class Reserve {
   public:
    explicit Reserve(CappedAllocator& allocator) : allocator_(allocator) {
      allocator_.limit_ = allocator_.capWithReserve_;
    }
    ~Reserve() { allocator_.limit_ = allocator_.cap_; }
    Reserve(const Reserve&) = delete;
    Reserve& operator=(const Reserve&) = delete;

   private:
    CappedAllocator& allocator_;
  };

  std::size_t inUse() const { return inUse_; }
  std::size_t cap() const { return cap_; }

  // Once what is in use reaches `bytes`, `due` is called (once; a new mark
  // arms it again): the garbage collector's next step is due. It is called
  // too for every growth refused, after which a collection is due at once.
  using StepDue = void (*)(void* context);
  void onStepDue(StepDue due, void* context) {
    stepDue_ = due;
    stepContext_ = context;
  }
  void setStepMark(std::size_t bytes) { stepMark_ = bytes; }

  // What the interpreter asked for that the collector's steps do not see
  // coming: its growths of at least `bytes` each, granted or not, added up
  // until takeLargeGrowths; and whether a growth was refused since
  // forgetRefusal.
  void countGrowthsFrom(std::size_t bytes) { largeGrowth_ = bytes; }
  std::size_t takeLargeGrowths() { return std::exchange(largeGrowths_, 0); }
  bool refused() const { return refused_; }
  void forgetRefusal() { refused_ = false; }

 private:
  void refuse();

  std::size_t cap_;
  std::size_t capWithReserve_;
  std::size_t limit_;
  std::size_t inUse_ = 0;
  std::size_t stepMark_ = SIZE_MAX;
  StepDue stepDue_ = nullptr;
  void* stepContext_ = nullptr;
  std::size_t largeGrowth_ = SIZE_MAX;
  std::size_t largeGrowths_ = 0;
  bool refused_ = false;
};
