// Lines for aircraft makers on the standard error stream: what the module
// could not find or load, said once, beside any message box it shows. Each
// line starts with the module's name, as the host's console mixes the output
// of all its add-ons.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qev::os {

inline constexpr std::string_view kDiagnosticPrefix = "Qev_Ostrane: ";

// Writes "Qev_Ostrane: MESSAGE" as one line.
void diagnostic(std::string_view message);

namespace control {

// Called with every diagnostic line (prefix included, no line end) instead of
// writing it to stderr; an empty function writes to stderr again.
void setDiagnosticSink(std::function<void(const std::string&)> sink);

}  // namespace control
}  // namespace qev::os
