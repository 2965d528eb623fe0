/*
 * Turns each effect the module has on the host into one JSON line, tagged with the current frame
 * and a kind, for the stream given at construction or for nowhere. Each public method takes lock_,
 * builds its line with begin() and emits it with write(), so lines from different threads never
 * interleave. Script output is held in scriptLine_ until a line feed ends it. shownText and
 * hexBytes are free helpers for the bytes a call carries.
 */
#include "simhost/trace_writer.h"

#include <algorithm>
#include <charconv>

#include "platform/os/path_text.h"
#include "simhost/host_events.h"

namespace simhost {

namespace {

// The host key event a SimConnect_TransmitClientEvent call sends when its
// client event id is the host's own number for it; null otherwise.
const HostEvent* transmittedKeyEvent(const simconnect_host::CallRecord& call) {
  // The client event id follows the object id.
  if (call.function != "SimConnect_TransmitClientEvent" || call.args.size() < 2) return nullptr;
  std::uint32_t id = 0;
  const std::string& text = call.args[1];
  // The whole argument must be a decimal uint32: "12x" parses "12" but leaves end short of the
  // text's end, and a sign or overflow sets error, so neither names an event.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size()) return nullptr;
  return hostEventNumbered(id);
}

}  // namespace

// frame and kind come first, so every line starts with the same two fields.
JsonLine TraceWriter::begin(const char* kind) const {
  JsonLine line;
  line.field("frame", frame_).field("kind", kind);
  return line;
}

void TraceWriter::write(const JsonLine& line) {
  // Without an output, lines are still built but go nowhere.
  if (out_ != nullptr) *out_ << line.str() << '\n';
}

void TraceWriter::setFrame(std::uint64_t frame) {
  // Locked so a line being written on another thread carries either the old frame or the new one.
  std::lock_guard guard(lock_);
  frame_ = frame;
}

void TraceWriter::namedVariable(const std::string& name, double value) {
  std::lock_guard guard(lock_);
  write(begin("variable").field("name", name).field("value", value));
}

void TraceWriter::simConnectCall(const simconnect_host::CallRecord& call) {
  std::lock_guard guard(lock_);
  auto line = begin("simconnect");
  line.field("function", call.function)
      .field("client", call.client)
      .field("result", static_cast<std::int64_t>(call.result))
      .field("args", call.args);
  // data appears only when the call carried bytes, as hexadecimal.
  if (!call.bytes.empty()) line.field("data", hexBytes(call.bytes));
  // name is added only when the call is a transmitted event whose id is a known host event.
  if (const HostEvent* event = transmittedKeyEvent(call)) line.field("name", event->name);
  write(line);
}

void TraceWriter::keyEvent(const KeyEvent& key) {
  std::lock_guard guard(lock_);
  auto line = begin("key");
  line.field("event", static_cast<std::uint64_t>(key.eventId));
  // An unknown id keeps only its number.
  if (const HostEvent* event = hostEventNumbered(key.eventId)) line.field("name", event->name);
  line.field("value", static_cast<std::uint64_t>(key.value));
  write(line);
}

void TraceWriter::textLine(const std::string& client, const std::string& text) {
  std::lock_guard guard(lock_);
  write(begin("text").field("client", client).field("text", text));
}

void TraceWriter::messageBox(const qev::os::control::MessageBoxRecord& box) {
  std::lock_guard guard(lock_);
  write(begin("messagebox").field("caption", box.caption).field("text", box.text));
}

void TraceWriter::hostAction(const simconnect_host::HostAction& action) {
  std::lock_guard guard(lock_);
  write(begin("host_action")
            .field("event", action.eventName)
            .field("data", static_cast<std::uint64_t>(action.data))
            .field("source", action.source));
}

void TraceWriter::file(const qev::os::FileEvent& event) {
  std::lock_guard guard(lock_);
  auto line = begin("file");
  // The action's name is copied into a std::string before it becomes a field.
  line.field("action", std::string(qev::os::fileActionName(event.action)))
      .field("path", qev::os::pathText(event.path))
      .field("bytes", event.bytes);
  if (!event.source.empty()) line.field("source", qev::os::pathText(event.source));
  if (!event.reason.empty()) line.field("reason", event.reason);
  write(line);
}

void TraceWriter::sound(const qev::os::SoundEvent& event) {
  std::lock_guard guard(lock_);
  auto line = begin("sound");
  line.field("action", qev::os::soundActionName(event.action))
      .field("sound", static_cast<std::int64_t>(event.soundId))
      .field("entry", static_cast<std::uint64_t>(event.packId));
  // loop is written only for Create.
  if (event.action == qev::os::SoundAction::Create) line.field("loop", event.loop);
  write(line);
}

// Runs with the lock already held by scriptOutput; locking the std::mutex again here would
// deadlock.
void TraceWriter::writeScriptLine(std::string_view text) {
  write(begin("script_print").field("text", text));
}

void TraceWriter::scriptOutput(std::string_view text) {
  std::lock_guard guard(lock_);
  // For the calls "he" then "llo\nx", the second writes one line "hello" and leaves "x" in
  // scriptLine_.
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
    scriptLine_.append(text.substr(0, end));
    writeScriptLine(scriptLine_);
    scriptLine_.clear();
    // Drops the line feed along with the finished text.
    text.remove_prefix(end + 1);
  }
  // Keeps any tail without a line feed, possibly empty, for a later call.
  scriptLine_.append(text);
}

void TraceWriter::scenarioLine(const std::string& file, int line, const std::string& text) {
  std::lock_guard guard(lock_);
  write(begin("scenario")
            .field("file", file)
            .field("line", static_cast<std::int64_t>(line))
            .field("text", text));
}

void TraceWriter::expectResult(const std::string& name, const std::string& op, double value,
                               double actual, bool held) {
  std::lock_guard guard(lock_);
  write(begin("expect")
            .field("name", name)
            .field("op", op)
            .field("value", value)
            .field("actual", actual)
            .field("held", held));
}

std::string shownText(const simconnect_host::CallRecord& call) {
  // Stops at the first NUL, or takes every byte when there is none.
  auto end = std::find(call.bytes.begin(), call.bytes.end(), std::uint8_t{0});
  return std::string(call.bytes.begin(), end);
}

std::string hexBytes(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Two characters per byte.
  hex.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // High nibble first: 0xA5 becomes "a5".
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0x0F];
  }
  return hex;
}

}  // namespace simhost
