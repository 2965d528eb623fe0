// The trace of a run: one JSON object a line for every effect the module
// has on the host, each with the frame it happened in (0 while the gauges
// are installed, before the first frame), and the scenario's own steps.
// Effects arrive from the module's threads too (sounds end on the sound
// worker, state files may be written on the store's), so every line is
// written under one lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/os/file_trace.h"
#include "platform/os/os_control.h"
#include "platform/os/sound_trace.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/json_line.h"
#include "simhost/panel_host.h"

namespace simhost {

class TraceWriter {
 public:
  // Writes nothing until it is given an output.
  TraceWriter() = default;
  explicit TraceWriter(std::ostream& out) : out_(&out) {}

  void setFrame(std::uint64_t frame);

  void namedVariable(const std::string& name, double value);
  void simConnectCall(const simconnect_host::CallRecord& call);
  void keyEvent(const KeyEvent& key);
  void textLine(const std::string& client, const std::string& text);
  void messageBox(const qev::os::control::MessageBoxRecord& box);
  void hostAction(const simconnect_host::HostAction& action);
  void file(const qev::os::FileEvent& event);
  void sound(const qev::os::SoundEvent& event);
  // What the script printed: one line of the trace for each line it ends;
  // an unfinished line waits for the rest (the host ends it by the end of
  // the frame).
  void scriptOutput(std::string_view text);
  void scenarioLine(const std::string& file, int line, const std::string& text);
  void expectResult(const std::string& name, const std::string& op, double value, double actual,
                    bool held);

 private:
  // Call with the lock held.
  JsonLine begin(const char* kind) const;
  void write(const JsonLine& line);
  void writeScriptLine(std::string_view text);

  std::mutex lock_;
  std::ostream* out_ = nullptr;
  std::uint64_t frame_ = 0;
  std::string scriptLine_;  // printed, not yet ended by a line feed
};

// The text a SimConnect_Text call shows: its data up to the first NUL.
std::string shownText(const simconnect_host::CallRecord& call);

// Bytes as lower-case hexadecimal, two digits each.
std::string hexBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace simhost
