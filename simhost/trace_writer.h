// The trace of a run: one JSON object a line for every effect the module
// has on the host, each with the frame it happened in (0 while the gauges
// are installed, before the first frame).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/os/file_trace.h"
#include "platform/os/os_control.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/json_line.h"
#include "simhost/panel_host.h"

namespace simhost {

class TraceWriter {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}

  void setFrame(std::uint64_t frame) { frame_ = frame; }

  void namedVariable(const std::string& name, double value);
  void simConnectCall(const simconnect_host::CallRecord& call);
  void keyEvent(const KeyEvent& key);
  void textLine(const std::string& client, const std::string& text);
  void messageBox(const qev::os::control::MessageBoxRecord& box);
  void hostAction(const simconnect_host::HostAction& action);
  void file(const qev::os::FileEvent& event);

 private:
  JsonLine begin(const char* kind) const;
  void write(const JsonLine& line);

  std::ostream& out_;
  std::uint64_t frame_ = 0;
};

// The text a SimConnect_Text call shows: its data up to the first NUL.
std::string shownText(const simconnect_host::CallRecord& call);

// Bytes as lower-case hexadecimal, two digits each.
std::string hexBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace simhost
