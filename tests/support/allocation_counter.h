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

// The `nth` allocation this thread makes from now on (counting from 1)
// throws std::bad_alloc, as it would with no memory left; the others, before
// and after it, are made. 0 makes none fail.
void failAllocationOnThisThread(std::size_t nth);

// True when the allocation set to fail has failed (or none was set).
bool allocationFailureReached();

}  // namespace qev_test
