/*
 * Runs the body on a pthread, handing it over on the heap; runBody owns it from then on and frees
 * it when the body returns, and start frees it itself when no thread was made.
 */
#include "platform/os/module_thread.h"

#include <time.h>

#include <memory>
#include <utility>

namespace qev::os {
namespace {

void* runBody(void* data) noexcept {
  const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(data));
  (*body)();
  return nullptr;
}

}  // namespace

ModuleThread::~ModuleThread() { join(); }

bool ModuleThread::start(std::function<void()> body, std::size_t stackBytes) noexcept {
  if (started_) return false;
  std::function<void()>* owned = nullptr;
  try {
    owned = new std::function<void()>(std::move(body));
  } catch (...) {
    return false;
  }
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    delete owned;
    return false;
  }
  // A stack size the system rejects is ignored, and the thread gets the default.
  if (stackBytes != 0) pthread_attr_setstacksize(&attributes, stackBytes);
  started_ = pthread_create(&thread_, &attributes, &runBody, owned) == 0;
  pthread_attr_destroy(&attributes);
  if (!started_) delete owned;
  return started_;
}

void ModuleThread::join() {
  if (!started_) return;
  pthread_join(thread_, nullptr);
  // Cleared after the join, so a second join or the destructor returns at once.
  started_ = false;
}

void ModuleThread::detach() {
  if (!started_) return;
  pthread_detach(thread_);
  started_ = false;
}

// A clock id of another thread stays readable from any thread of the
// process while that thread lives.
ThreadCpuClock ModuleThread::cpuClock() const {
  clockid_t id;
  if (!started_ || pthread_getcpuclockid(thread_, &id) != 0) return {};
  return ThreadCpuClock(static_cast<std::intptr_t>(id));
}

}  // namespace qev::os
