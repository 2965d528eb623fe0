// The module's texts are UTF-8; the dialog takes UTF-16, so they go through
// the wide entry point whatever the user's code page.
#include <windows.h>

#include <climits>
#include <string>

#include "platform/os/host_link.h"
#include "platform/os/message_box_record.h"

namespace qev::os {
namespace {

// Malformed UTF-8 comes out as replacement characters, not as no text.
std::wstring widen(const std::string& text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int length = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), wide);
  return out;
}

}  // namespace

void messageBox(const std::string& text, const std::string& caption) {
  if (const HostLink* host = standInHost()) return host->messageBox(text, caption);
  if (detail::recordMessageBox({text, caption})) return;
  // No owner window: the module has no handle on the host's, and the box
  // must show even while the host's window is hidden.
  MessageBoxW(nullptr, widen(text).c_str(), widen(caption).c_str(), MB_OK | MB_SETFOREGROUND);
}

}  // namespace qev::os
