// The bounds every call into the aircraft script runs within.
#pragma once

#include <chrono>

// The longest one call into the script may run: the frame function, a
// callback, a state function or the chunk at load. A sound script's frame
// takes well under a millisecond, so a call still running after this long is
// stuck (a loop that never ends), and the host's frame, which waits for it,
// would stall for good. Such a call fails with a script error that names it.
inline constexpr std::chrono::milliseconds kScriptCallBudget{1000};

// Script instructions between two looks at the clock: often enough to stop a
// stuck call within a few milliseconds of its budget, rarely enough to cost
// nothing measurable.
inline constexpr int kInstructionsPerClockCheck = 10000;
