#include "bridge/host_entry.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string_view>

#include "platform/os/diagnostics.h"

void HostEntry::reportCurrentException() noexcept {
  if (reported_.exchange(true)) return;
  const char* reason = "an exception of unknown type";
  try {
    throw;
  } catch (const std::bad_alloc&) {
    reason = "not enough memory";
  } catch (const std::exception& error) {
    reason = error.what();
  } catch (...) {
  }
  char line[512];
  std::snprintf(line, sizeof line, "%s failed (%s); the module goes on", name_, reason);
  // The diagnostic line is a string of its own; when there is no memory
  // even for that, the line goes to the stream as it is.
  try {
    qev::os::diagnostic(line);
  } catch (...) {
    const std::string_view prefix = qev::os::kDiagnosticPrefix;
    std::fprintf(stderr, "%.*s%s\n", static_cast<int>(prefix.size()), prefix.data(), line);
  }
}
