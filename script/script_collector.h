// The interpreter's garbage collector, stepped by the budget and nowhere
// else.
//
// The interpreter runs a "__gc" finalizer with the hooks off, where the
// budget cannot stop it. The budget puts every finalizer the script has given
// a userdata under its control before the collector runs, but the script can
// put a new one in place at any instruction (an assignment to a metatable's
// "__gc", rawset), and the interpreter's own collector steps at any
// allocation. So that collector is kept stopped, and the budget's hook steps
// it right after putting the finalizers under control: when the script has
// allocated enough for a step, at its next instruction. The pace is the
// interpreter's own (a step for so many bytes allocated, a pause after each
// cycle), in larger steps, held to the memory cap: a cycle ends before it.
//
// One allocation can jump past every step at once (a text of megabytes
// made by `s = s .. piece`) and find no room below the cap while the
// garbage of the text before still waits. The allocator cannot collect (it
// is called from inside the collector and halfway through the interpreter's
// own work), so the step that comes next is a full collection instead: at
// the next instruction after a growth was refused, so a script that catches
// the memory error finds the room on its next try, and at the start of a
// call when less than twice what one call grew by in allocations of a step
// or more each (the most since the last full collection) is free below the
// cap, so a call like the last finds its room, also when it asks for a
// little more (a text that grows on every frame).
#pragma once

#include <cstddef>
#include <lua.hpp>
#include <string_view>

#include "script/capped_allocator.h"

class ScriptCollector {
 public:
  explicit ScriptCollector(CappedAllocator& memory) : memory_(memory) {}
  ScriptCollector(const ScriptCollector&) = delete;
  ScriptCollector& operator=(const ScriptCollector&) = delete;

  // Stops the interpreter's own collector, for a new state. Allocates
  // nothing.
  void takeOver(lua_State* state);
  // Whether a step is due: the script has allocated enough since the last
  // one or a growth was refused, and it has not stopped collecting
  // (collectgarbage "stop"). Never within a step (a finalizer it runs
  // allocates).
  bool due() const {
    return !stepping_ && !stoppedByScript_ && (memory_.inUse() >= nextStep_ || fullCollectionDue());
  }
  // At the start of a call: whether a step is due, a full collection when
  // less than twice the most one call grew by in large allocations since
  // the last one is free below the cap.
  bool dueAtCallStart();
  // One step, inside a protected call (a finalizer may fail); the caller
  // stops the collector again (stopAgain) whatever the outcome, as a
  // finalizer's error leaves it running. A full collection when one is due.
  void step(lua_State* state);
  // The base library's collectgarbage (upvalue 1), called directly so that
  // the interpreter's own collector is stopped before anything checks it,
  // whatever the option did: (option, argument) -> its results.
  static int callAndStop(lua_State* state);
  // After a step, or a full collection the module or the script made
  // (`collected`): stops the collector and sets the next step.
  void stopAgain(lua_State* state, bool collected);
  // After the script's collectgarbage(option) (`cycleEnded`: "collect", or
  // a "step" that ended a cycle). Only "collect" and "step" move the pace;
  // "stop" and "restart" hold and release the steps; "count" and the
  // settings change nothing.
  void scriptAsked(lua_State* state, std::string_view option, bool cycleEnded);

 private:
  static void stopNow(lua_State* state);
  bool fullCollectionDue() const { return fullCollectionDue_ || memory_.refused(); }
  void forgetNeeds();

  CappedAllocator& memory_;
  std::size_t nextStep_ = 0;
  int stepKilobytes_ = 64;
  bool stoppedByScript_ = false;
  bool cycleEnded_ = false;
  bool stepping_ = false;
  bool fullCollectionDue_ = false;
  // The most one call grew by allocations of a step or more each, since the
  // last full collection.
  std::size_t largestCallGrowth_ = 0;
};
