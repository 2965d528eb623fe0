/*
 * Prefixes each message with kDiagnosticPrefix and passes the line to the sink, or to std::cerr
 * when no sink is set. The sink is copied under the mutex and called outside it, so a sink may
 * call setDiagnosticSink.
 */
#include "platform/os/diagnostics.h"

#include <iostream>
#include <mutex>

namespace qev::os {
namespace {

struct DiagnosticState {
  std::mutex lock;
  std::function<void(const std::string&)> sink;
};

DiagnosticState& state() {
  static DiagnosticState s;
  return s;
}

}  // namespace

void diagnostic(std::string_view message) {
  const std::string line = std::string(kDiagnosticPrefix) + std::string(message);
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard guard(state().lock);
    sink = state().sink;
  }
  if (sink)
    sink(line);
  else
    std::cerr << line << std::endl;
}

namespace control {

void setDiagnosticSink(std::function<void(const std::string&)> sink) {
  std::lock_guard guard(state().lock);
  state().sink = std::move(sink);
}

}  // namespace control
}  // namespace qev::os
