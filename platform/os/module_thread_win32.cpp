#include <windows.h>

#include <memory>
#include <utility>

#include "platform/os/module_thread.h"

namespace qev::os {
namespace {

struct ThreadStart {
  std::function<void()> body;
  HMODULE module;
};

// The body and everything it holds are gone before the module's reference
// is dropped: when that reference is the last one, the module is unloaded
// in this very call, which returns to none of its code.
DWORD WINAPI runBody(void* data) noexcept {
  HMODULE module;
  {
    const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(data));
    module = start->module;
    start->body();
  }
  FreeLibraryAndExitThread(module, 0);
}

}  // namespace

ModuleThread::~ModuleThread() { join(); }

bool ModuleThread::start(std::function<void()> body, std::size_t stackBytes) noexcept {
  if (started_) return false;
  // The thread's own reference, to the module that holds this code (an
  // executable, which is never unloaded, when it is one).
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&runBody), &module))
    return false;
  ThreadStart* start = nullptr;
  try {
    start = new ThreadStart{std::move(body), module};
  } catch (...) {
    FreeLibrary(module);
    return false;
  }
  // CreateThread, not the C runtime's thread start: the thread must end in
  // FreeLibraryAndExitThread, which the runtime's own end would not call.
  // The runtime (msvcrt.dll) frees what it kept for the thread as it ends.
  HANDLE thread = CreateThread(nullptr, stackBytes, &runBody, start,
                               stackBytes != 0 ? STACK_SIZE_PARAM_IS_A_RESERVATION : 0, nullptr);
  if (thread == nullptr) {
    delete start;
    FreeLibrary(module);
    return false;
  }
  handle_ = thread;
  started_ = true;
  return true;
}

void ModuleThread::join() {
  if (!started_) return;
  WaitForSingleObject(handle_, INFINITE);
  CloseHandle(std::exchange(handle_, nullptr));
  started_ = false;
}

void ModuleThread::detach() {
  if (!started_) return;
  CloseHandle(std::exchange(handle_, nullptr));
  started_ = false;
}

ThreadCpuClock ModuleThread::cpuClock() const {
  HANDLE reader = nullptr;
  if (!started_ || !DuplicateHandle(GetCurrentProcess(), handle_, GetCurrentProcess(), &reader,
                                    THREAD_QUERY_LIMITED_INFORMATION, FALSE, 0))
    return {};
  return ThreadCpuClock(reinterpret_cast<std::intptr_t>(reader));
}

}  // namespace qev::os
