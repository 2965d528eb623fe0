// Counts the C++ heap allocations (operator new) made on the calling thread,
// for tests that check a path allocates nothing, and makes a chosen one of
// them fail, for tests of a path that runs out of memory. Link
// tests/support/allocation_counter.cpp into the test program: it replaces the
// global operator new and delete of the whole process.
#pragma once

#include <cstddef>

namespace qev_test {

// Allocations made on this thread since the program started.
std::size_t allocationsOnThisThread();

// Blocks allocated with operator new, on any thread, and not yet deleted:
// what the process holds on the C++ heap, counted in blocks rather than
// bytes, so that neither the allocator's own pools nor the interpreter's
// heap (which is not operator new's) count.
std::ptrdiff_t liveAllocations();

// The `nth` allocation this thread makes from now on (counting from 1)
// throws std::bad_alloc, as it would with no memory left; the others, before
// and after it, are made. 0 makes none fail.
void failAllocationOnThisThread(std::size_t nth);

// True when the allocation set to fail has failed (or none was set).
bool allocationFailureReached();

}  // namespace qev_test
