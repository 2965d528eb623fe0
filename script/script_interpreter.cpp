#include "script/script_interpreter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/os/console_output.h"
#include "platform/os/diagnostics.h"
#include "platform/os/os.h"
#include "script/error_text_excerpt.h"
#include "script/library_guards.h"
#include "script/module_function_time.h"
#include "script/result_table_read.h"
#include "script/single_precision.h"
#include "sound/lua_function_guard.h"
#include "sound/sound_lua.h"

namespace {

void reportNoTable() { std::cerr << "Error, no table returned\n"; }

// The script's "print": one string argument, written byte for byte. Anything
// else prints nothing; a number is not a string here.
int scriptPrint(lua_State* state) {
  if (lua_gettop(state) == 1 && lua_type(state, 1) == LUA_TSTRING) {
    std::size_t length = 0;
    const char* text = lua_tolstring(state, 1, &length);
    qev::os::writeConsole({text, length});
  }
  return 0;
}

// A value as a number: numbers and numeric strings convert, everything else
// (and a position above the top) is 0.
double readNumber(lua_State* state, int index) {
  if (index > lua_gettop(state)) return 0.0;
  return lua_tonumber(state, index);
}

// Protected helper: (name as a light userdata, room) -> the global of that
// name, through the globals table's metamethods, with the stack grown for
// `room` more values. The name becomes a Lua string only in here: making it
// can start a garbage-collection step, and a step can run a script's failing
// finalizer. The stack grows last, because a collection shrinks a stack that
// has much room to spare; nothing after the growth can collect.
int lookupGlobal(lua_State* state) {
  const auto room = static_cast<int>(lua_tointeger(state, 2));
  lua_getfield(state, LUA_GLOBALSINDEX, static_cast<const char*>(lua_touserdata(state, 1)));
  // A room beyond the stack's limit is refused, not raised: the check
  // outside gives the same answer.
  static_cast<void>(lua_checkstack(state, room));
  return 1;
}

// The call of a function for its table: its name, its numbers
// arguments[1..count], and where entries 0..entryCount-1 of its table go.
struct TableCall {
  const char* name;
  const double* arguments;
  int count;
  int entryCount;
  double* entries;
  bool noRoom = false;   // the stack cannot hold the arguments; nothing was called
  bool missing = false;  // the script has no global of that name
  bool table = false;    // it returned a table, whose entries were read
};

// Protected helper: (TableCall*) -> the first result of the global called
// with the numbers. The lookup, the stack's growth, the call and the reading
// of its table share the one protected call, so the budget counts them all.
// The stack grows after the lookup, whose allocation may start a collection,
// and the pushes after it allocate nothing. The table is read as a lookup
// of each key gives it (readResultEntries). Reading ends with a look at the
// budget, so a table slow to read stops the script as a slow call does.
int callGlobalForTable(lua_State* state) {
  auto* call = static_cast<TableCall*>(lua_touserdata(state, 1));
  lua_getfield(state, LUA_GLOBALSINDEX, call->name);
  call->missing = lua_isnil(state, -1);
  if (!lua_checkstack(state, call->count)) {
    call->noRoom = true;
    return 0;
  }
  for (int i = 1; i <= call->count; ++i) lua_pushnumber(state, call->arguments[i]);
  lua_call(state, call->count, 1);
  if (!lua_istable(state, -1)) return 1;
  readResultEntries(state, call->entryCount, call->entries);
  ScriptBudget::stopWhenOver(state);
  call->table = true;
  return 1;
}

constexpr std::size_t kNumberTextBytes = 32;

// The text of the error value on top, as lua_tostring gives it, up to its
// first zero byte, and its length. A number is written as the interpreter
// writes it but into `number`, not converted in place: an in-place
// conversion allocates outside any protected call, where a memory error or a
// script's failing finalizer would abort the host.
const char* errorText(lua_State* state, char (&number)[kNumberTextBytes], std::size_t* length) {
  if (lua_type(state, -1) == LUA_TNUMBER) {
    std::snprintf(number, sizeof number, LUA_NUMBER_FMT, lua_tonumber(state, -1));
    *length = std::strlen(number);
    return number;
  }
  const char* text = lua_tolstring(state, -1, length);
  if (text == nullptr) return nullptr;
  *length = std::min(*length, std::string_view(text, *length).find('\0'));
  return text;
}

struct ChunkRequest {
  int (*load)(lua_State* state, void* context);
  void* context;
  bool loaded = false;
};

// Protected helper: (ChunkRequest*) -> nothing; loads the chunk and runs it.
int loadAndRunChunk(lua_State* state) {
  auto* request = static_cast<ChunkRequest*>(lua_touserdata(state, 1));
  // The load's message goes on as the error, for the caller to show.
  if (request->load(state, request->context) != 0) return lua_error(state);
  request->loaded = true;
  lua_call(state, 0, 0);
  return 0;
}

// Says what the auxiliary library's own states say of an error outside any
// protected call, before the interpreter ends the process. Only a string is
// shown: converting anything else could fail again.
int reportPanic(lua_State* state) {
  const char* text = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : nullptr;
  std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n",
               text != nullptr ? text : "an error value that is not a string");
  return 0;
}

// Protected helper: (nothing) -> nothing; a full collection, with the
// script's finalizers under the budget.
int collectAll(lua_State* state) {
  ScriptBudget::guardFinalizers(state);
  lua_gc(state, LUA_GCCOLLECT, 0);
  return 0;
}

}  // namespace

ScriptInterpreter::~ScriptInterpreter() { close(); }

// The environment, built inside a protected call so that running out of
// memory while building it cannot abort the host. The two helpers that read
// through metamethods are kept in the registry, so a frame pushes them
// without allocating.
int ScriptInterpreter::buildEnvironment(lua_State* state) {
  auto* interpreter = static_cast<ScriptInterpreter*>(lua_touserdata(state, 1));
  luaL_openlibs(state);
  pushTimedModuleFunction(state, guardedLuaFunction<scriptPrint>);
  lua_setfield(state, LUA_GLOBALSINDEX, "print");
  guardLibraryFunctions(state);
  interpreter->budget_.install(state);
  registerSoundTable(state, interpreter->sounds_);
  lua_getfield(state, LUA_GLOBALSINDEX, "Sound");
  timeModuleFunctions(state, -1);
  lua_pop(state, 1);
  lua_pushcfunction(state, lookupGlobal);
  interpreter->lookupGlobalRef_ = luaL_ref(state, LUA_REGISTRYINDEX);
  lua_pushcfunction(state, callGlobalForTable);
  interpreter->callGlobalForTableRef_ = luaL_ref(state, LUA_REGISTRYINDEX);
  return 0;
}

void ScriptInterpreter::create() {
  close();
  scriptRan_ = false;
  state_ = lua_newstate(CappedAllocator::reallocate, &memory_);
  if (state_ == nullptr) return;
  lua_atpanic(state_, reportPanic);
  if (lua_cpcall(state_, buildEnvironment, this) != 0) close();
}

// Closing runs the finalizers of the script's userdata: the close is one
// call within the budget, and one over it is reported as a script error.
void ScriptInterpreter::close() {
  if (state_ == nullptr) return;
  {
    ScriptBudget::Call call(budget_, nullptr, "__gc");
    lua_cpcall(state_, ScriptBudget::guardFinalizers, nullptr);
    lua_close(state_);
  }
  state_ = nullptr;
  // The budget formatted it without allocating: the close also runs in the
  // destructor.
  if (budget_.ranOut()) {
    reportFirstErrorText(budget_.ranOutText(), std::strlen(budget_.ranOutText()));
  }
}

int ScriptInterpreter::protectedCall(lua_State* state, int argumentCount, int resultCount,
                                     const char* name) {
  int status = 0;
  {
    ScriptBudget::Call call(budget_, state, name);
    status = lua_pcall(state, argumentCount, resultCount, 0);
  }
  reportFirstError(state, status);
  stopScriptWhenOverBudget(name);
  return status;
}

ScriptInterpreter::ChunkRun ScriptInterpreter::runChunk(lua_State* state,
                                                        int (*load)(lua_State*, void*),
                                                        void* context, const char* name) {
  ChunkRequest request{load, context};
  int status = 0;
  {
    ScriptBudget::Call call(budget_, state, name);
    status = lua_cpcall(state, loadAndRunChunk, &request);
  }
  // Running out of memory while loading is a load that failed.
  if (!request.loaded) return ChunkRun::CannotLoad;
  reportFirstError(state, status);
  stopScriptWhenOverBudget(name);
  scriptRan_ = status == 0;
  return scriptRan_ ? ChunkRun::Ran : ChunkRun::Failed;
}

int ScriptInterpreter::reportFirstError(lua_State* state, int status) {
  if (status == 0 || firstErrorReported_) return status;
  // Neither a string nor a number (a table raised as the error) has no text.
  char number[kNumberTextBytes];
  std::size_t length = 0;
  const char* text = errorText(state, number, &length);
  reportFirstErrorText(text, length);
  return status;
}

// The text may be as large as the script's memory: only a bounded part of
// it is copied.
void ScriptInterpreter::reportFirstErrorText(const char* text, std::size_t length) {
  if (firstErrorReported_) return;
  const std::string shown = text != nullptr ? errorTextExcerpt(text, length) : std::string();
  qev::os::messageBox(shown, "", qev::os::kMessageBoxIconError);
  if (text != nullptr) std::cerr << shown << std::endl;
  firstErrorReported_ = true;
}

void ScriptInterpreter::tellMissingFunction(const char* name) {
  qev::os::diagnostic(std::string("the script has no function '") + name + "'");
}

// Not calling a missing function is no error: a script need not hear of its
// sounds' ends or keep a state. A misspelt name would go unnoticed, so it is
// told, once for each name.
void ScriptInterpreter::tellMissingFunctionOnce(const char* name) {
  if (scriptRan_ && toldMissing_.insert(name).second) tellMissingFunction(name);
}

// A call that runs out of its budget is stuck, and would be again on the
// next frame: one second of every frame. The script is stopped instead.
void ScriptInterpreter::stopScriptWhenOverBudget(const char* name) {
  if (!budget_.ranOut() || scriptStopped_) return;
  scriptStopped_ = true;
  qev::os::diagnostic(std::string("the script's ") + name + " ran longer than " +
                      budget_.limitText() +
                      " s; the script is stopped until the aircraft is loaded again");
}

// Without a metatable on the globals a lookup cannot run script code, but
// making the name's string may run out of memory: it is protected either way.
// The check after the protected call finds the room the helper made, and
// only marks it as this frame's.
bool ScriptInterpreter::pushGlobal(lua_State* state, const char* name, int room) {
  lua_rawgeti(state, LUA_REGISTRYINDEX, lookupGlobalRef_);
  lua_pushlightuserdata(state, const_cast<char*>(name));
  lua_pushinteger(state, room);
  return protectedCall(state, 2, 1, name) == 0 && lua_checkstack(state, room) != 0;
}

double ScriptInterpreter::callNumbers(lua_State* state, const char* name, int argumentCount,
                                      const double* arguments, int resultCount, double* results) {
  if (state == nullptr || scriptStopped_) return kNotAFunction;
  lua_settop(state, 0);
  if (argumentCount < 0) argumentCount = 0;
  if (!pushGlobal(state, name, argumentCount)) return kNotAFunction;
  if (!lua_isfunction(state, -1)) {
    if (lua_isnil(state, -1)) tellMissingFunctionOnce(name);
    return kNotAFunction;
  }
  for (int i = 0; i < argumentCount; ++i) lua_pushnumber(state, arguments[i]);
  protectedCall(state, argumentCount, 1, name);
  for (int j = 0; j < resultCount; ++j) results[j] = toSinglePrecision(readNumber(state, j + 1));
  lua_pop(state, 1);
  return resultCount >= 1 ? results[0] : 0.0;
}

bool ScriptInterpreter::callForTable(lua_State* state, const char* name, int count,
                                     const double* arguments, int entryCount, double* results) {
  if (state == nullptr || scriptStopped_) {
    reportNoTable();
    return false;
  }
  return callForTableNow(state, name, count, arguments, entryCount, results);
}

// The reserve covers the collection too: at a full heap even the protected
// call that runs it could not be made.
bool ScriptInterpreter::callForTableAtUnload(lua_State* state, const char* name, int entryCount,
                                             double* results) {
  if (state == nullptr) {
    reportNoTable();
    return false;
  }
  CappedAllocator::Reserve reserve(memory_);
  collectFully(state);
  return callForTableNow(state, name, 0, nullptr, entryCount, results);
}

// The garbage of the script's last calls goes before a save that may have
// to make do with the reserve. Collecting runs the script's finalizers: a
// call of its own within the budget, as at the close.
void ScriptInterpreter::collectFully(lua_State* state) {
  lua_settop(state, 0);
  int status = 0;
  {
    ScriptBudget::Call call(budget_, state, "__gc");
    status = lua_cpcall(state, collectAll, nullptr);
    budget_.collectionDone(state);
  }
  reportFirstError(state, status);
  stopScriptWhenOverBudget("__gc");
}

bool ScriptInterpreter::callForTableNow(lua_State* state, const char* name, int count,
                                        const double* arguments, int entryCount, double* results) {
  lua_settop(state, 0);
  // An error halfway through the entries leaves the results as they were.
  entryCount = std::clamp(entryCount, 0, static_cast<int>(entryCopy_.size()));
  TableCall call{name, arguments, count > 1 ? count - 1 : 0, entryCount, entryCopy_.data()};
  lua_rawgeti(state, LUA_REGISTRYINDEX, callGlobalForTableRef_);
  lua_pushlightuserdata(state, &call);
  // A failed call is never read as a result, even when its error value is a
  // table. The interpreter's error for a missing function names none: the
  // first error then also says which one the module looked for.
  const bool firstError = !firstErrorReported_;
  if (protectedCall(state, 1, 1, name) != 0 || !call.table) {
    if (scriptRan_ && call.missing && firstError && firstErrorReported_) tellMissingFunction(name);
    reportNoTable();
    return false;
  }
  std::copy_n(entryCopy_.begin(), entryCount, results);
  lua_pop(state, 1);
  return true;
}
