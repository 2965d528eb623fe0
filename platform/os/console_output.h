// The module's standard output (the systems script's print), reported as it
// is written, so the stand-in host can show it in its trace. The module
// writes; the host observes, and may send it to another stream.
#pragma once

#include <cstdio>
#include <functional>
#include <string_view>

namespace qev::os {

// Writes `text` to standard output (or the stream the host chose) byte for
// byte, then tells the observer.
void writeConsole(std::string_view text);

namespace control {

// Called, on the writing thread, with everything written; an empty function
// stops the reports.
void setConsoleObserver(std::function<void(std::string_view)> observer);

// Where writeConsole writes from now on: standard error, for a host whose
// standard output carries something else; null stands for standard output.
void setConsoleStream(std::FILE* stream);

}  // namespace control
}  // namespace qev::os
