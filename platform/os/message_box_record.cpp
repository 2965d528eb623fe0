/*
 * Keeps every message box in a list under one lock and passes each to the optional sink; when no
 * sink is set, the caller has the platform show the box.
 */
#include "platform/os/message_box_record.h"

#include <mutex>

namespace qev::os {
namespace {

struct MessageBoxState {
  std::mutex lock;
  std::function<void(const control::MessageBoxRecord&)> sink;
  std::vector<control::MessageBoxRecord> boxes;
};

MessageBoxState& state() {
  static MessageBoxState s;
  return s;
}

}  // namespace

namespace detail {

bool recordMessageBox(const control::MessageBoxRecord& record) {
  std::function<void(const control::MessageBoxRecord&)> sink;
  {
    std::lock_guard guard(state().lock);
    // Recorded whether or not a sink is set, so messageBoxes() also lists the boxes the platform
    // showed.
    state().boxes.push_back(record);
    // A copy, so it runs even if setMessageBoxSink replaces the sink meanwhile.
    sink = state().sink;
  }
  // Called outside the lock: a sink may read the boxes back.
  if (!sink) return false;
  sink(record);
  return true;
}

void resetMessageBoxes() {
  std::lock_guard guard(state().lock);
  state().sink = nullptr;
  state().boxes.clear();
}

}  // namespace detail

namespace control {

void setMessageBoxSink(std::function<void(const MessageBoxRecord&)> sink) {
  std::lock_guard guard(state().lock);
  state().sink = std::move(sink);
}

std::vector<MessageBoxRecord> messageBoxes() {
  std::lock_guard guard(state().lock);
  return state().boxes;
}

void clearMessageBoxes() {
  std::lock_guard guard(state().lock);
  state().boxes.clear();
}

}  // namespace control
}  // namespace qev::os
