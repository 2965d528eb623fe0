// Counts the C++ heap allocations (operator new) made on the calling thread,
// for tests that check a path allocates nothing. Link
// tests/support/allocation_counter.cpp into the test program: it replaces the
// global operator new and delete of the whole process.
#pragma once

#include <cstddef>

namespace qev_test {

// Allocations made on this thread since the program started.
std::size_t allocationsOnThisThread();

}  // namespace qev_test
