// The module's entries from outside: the host's gauge callbacks and deinit
// entry, the SimConnect dispatch procedures and the functions other modules
// call. None may let a C++ exception out: the caller is not the module's own
// C++ code, and an exception that reaches it ends the host's whole process
// (a failed allocation while a script has filled memory, for one). Each
// entry runs its body through its HostEntry, which catches whatever the body
// throws, says on the standard error stream which entry failed and why (the
// first time that entry fails), and returns as if the body had ended there.
// What the body finished stays done, so the next call finds the module
// working.
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

class HostEntry {
 public:
  // `name` says which entry it is in the report ("the \"lua\" gauge's
  // callback", "S_CreateSoundOgg").
  explicit constexpr HostEntry(const char* name) : name_(name) {}
  HostEntry(const HostEntry&) = delete;
  HostEntry& operator=(const HostEntry&) = delete;

  // Runs body() and returns its result, or a value-initialised result (0,
  // nothing) when it threw.
  template <typename Body>
  std::invoke_result_t<Body&> run(Body&& body) noexcept {
    try {
      return body();
    } catch (...) {
      reportCurrentException();
    }
    if constexpr (!std::is_void_v<std::invoke_result_t<Body&>>) return {};
  }

 private:
  // Called inside the handler: names the exception in flight. Allocates
  // nothing of its own, as the failure may be that memory ran out.
  void reportCurrentException() noexcept;

  const char* name_;
  std::atomic<bool> reported_{false};
};
