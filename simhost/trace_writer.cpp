#include "simhost/trace_writer.h"

#include <algorithm>

namespace simhost {

JsonLine TraceWriter::begin(const char* kind) const {
  JsonLine line;
  line.field("frame", frame_).field("kind", kind);
  return line;
}

void TraceWriter::write(const JsonLine& line) { out_ << line.str() << '\n'; }

void TraceWriter::namedVariable(const std::string& name, double value) {
  write(begin("variable").field("name", name).field("value", value));
}

void TraceWriter::simConnectCall(const simconnect_host::CallRecord& call) {
  auto line = begin("simconnect");
  line.field("function", call.function)
      .field("client", call.client)
      .field("result", static_cast<std::int64_t>(call.result))
      .field("args", call.args);
  if (!call.bytes.empty()) line.field("data", hexBytes(call.bytes));
  write(line);
}

void TraceWriter::keyEvent(const KeyEvent& key) {
  write(begin("key")
            .field("event", static_cast<std::uint64_t>(key.eventId))
            .field("value", static_cast<std::uint64_t>(key.value)));
}

void TraceWriter::textLine(const std::string& client, const std::string& text) {
  write(begin("text").field("client", client).field("text", text));
}

void TraceWriter::messageBox(const qev::os::control::MessageBoxRecord& box) {
  write(begin("messagebox").field("caption", box.caption).field("text", box.text));
}

void TraceWriter::hostAction(const simconnect_host::HostAction& action) {
  write(begin("host_action")
            .field("event", action.eventName)
            .field("data", static_cast<std::uint64_t>(action.data))
            .field("source", action.source));
}

void TraceWriter::file(const qev::os::FileEvent& event) {
  auto line = begin("file");
  line.field("action", std::string(qev::os::fileActionName(event.action)))
      .field("path", event.path.string())
      .field("bytes", event.bytes);
  if (!event.source.empty()) line.field("source", event.source.string());
  write(line);
}

std::string shownText(const simconnect_host::CallRecord& call) {
  auto end = std::find(call.bytes.begin(), call.bytes.end(), std::uint8_t{0});
  return std::string(call.bytes.begin(), end);
}

std::string hexBytes(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0x0F];
  }
  return hex;
}

}  // namespace simhost
