// How many forks lie between the process that loaded the module and this
// one: 0 in that process itself. A child made by fork() holds copies of its
// parent's locks, perhaps held, but none of its threads (the tests' crash
// runs fork the module at its file calls), so a part with a thread of its own
// compares the count its thread started under with this one before it waits
// for that thread or takes a lock the thread shares.
#pragma once

namespace qev::os {

unsigned forksSinceLoad();

}  // namespace qev::os
