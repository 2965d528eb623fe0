// Entries 0..count-1 of the table a script function returned (on top of the
// stack), each as lua_tonumber reads what a lookup of its key gives
// (lua_gettable, through the table's metamethods): numbers and numeric
// strings as numbers, 0 for anything else or nothing.
//
// Looking up every key costs more than a sound script's whole frame: a hash
// lookup each, most of them for keys the table does not hold. A table
// without a metatable and of at most kMostSlotsWalked slots is read in one
// pass over its slots instead, which gives the same at a fraction of the
// cost. Any other is read key by key and never walked, so what else a big
// table holds costs nothing.
#pragma once

#include <lua.hpp>

inline constexpr int kMostSlotsWalked = 256;

// Script code may run (an "__index"); its error is raised here. Allocates
// nothing of the host's.
void readResultEntries(lua_State* state, int count, double* entries);
