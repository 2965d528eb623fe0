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
  // one, and has not stopped collecting (collectgarbage "stop"). Never
  // within a step (a finalizer it runs allocates).
  bool due() const { return !stepping_ && !stoppedByScript_ && memory_.inUse() >= nextStep_; }
  // One step, inside a protected call (a finalizer may fail); the caller
  // stops the collector again (stopAgain) whatever the outcome, as a
  // finalizer's error leaves it running.
  void step(lua_State* state);
  // The base library's collectgarbage (upvalue 1, a C function of no
  // upvalues of its own), called directly so that the interpreter's own
  // collector is stopped before anything checks it, whatever the option
  // did: (option, argument) -> its results. Anything else in the upvalue
  // is called as any function.
  static int callAndStop(lua_State* state);
  // After a step, or a collection the module made (`collected`: a whole
  // cycle ended): stops the collector and sets the next step.
  void stopAgain(lua_State* state, bool collected);
  // After the script's collectgarbage(option) (`cycleEnded`: "collect", or
  // a "step" that ended a cycle). Only "collect" and "step" move the pace;
  // "stop" and "restart" hold and release the steps; "count" and the
  // settings change nothing.
  void scriptAsked(lua_State* state, std::string_view option, bool cycleEnded);

 private:
  static void stopNow(lua_State* state);

  CappedAllocator& memory_;
  std::size_t nextStep_ = 0;
  int stepKilobytes_ = 64;
  bool stoppedByScript_ = false;
  bool cycleEnded_ = false;
  bool stepping_ = false;
};
