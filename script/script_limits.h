// The bounds every call into the aircraft script runs within.
#pragma once

#include <chrono>
#include <cstddef>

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

// The most memory the script's interpreter may hold at once. A systems
// script keeps a few hundred kilobytes; a script that needs more is filling
// memory without end. The figure is set by the 32-bit host, whose whole
// process lives in 2 GB of address space (4 GB when large-address aware),
// most of it the host's own scenery and textures: a quarter of a gigabyte
// leaves the host its room while no real script comes near it. Past the
// cap the script's allocation fails inside the interpreter as a script
// error, before the host's own allocations start failing.
inline constexpr std::size_t kScriptMemoryCap = std::size_t{256} * 1024 * 1024;

// Memory beyond the cap for the saves at the aircraft's unload, so that a
// script that has filled its memory still gives its state to be kept. A save
// function builds a table of 101 numbers, a few kilobytes; a megabyte leaves
// it room for whatever it does to gather them.
inline constexpr std::size_t kScriptSaveReserve = std::size_t{1} << 20;

// The deepest the interpreter's pattern matcher may recurse in one
// string.find, match, gmatch or gsub: a level for each repeated item
// ('?', '*', '+', '-') and each capture it has entered and not left. A level
// takes 64 bytes of the host thread's stack in the 32-bit host and 80 to 128
// in the 64-bit one, so this many take at most 128 KB of the 1 MB a
// Windows program's main thread has, leaving the rest to the host and to the
// interpreter's own nesting of calls. Real patterns have a few dozen.
inline constexpr std::size_t kMostPatternDepth = 1000;
