// The module's texts are UTF-8; the dialog takes UTF-16, so they go through
// the wide entry point whatever the user's code page (malformed UTF-8 shows
// as replacement characters, not as no text).
#include <windows.h>

#include <string>

#include "platform/os/host_link.h"
#include "platform/os/message_box_record.h"
#include "platform/os/text_encoding.h"

namespace qev::os {

static_assert(kMessageBoxIconError == MB_ICONERROR);

void messageBox(const std::string& text, const std::string& caption, MessageBoxStyle style) {
  if (const HostLink* host = standInHost()) return host->messageBox(text, caption, style);
  if (detail::recordMessageBox({text, caption, style})) return;
  // No owner window: the module has no handle on the host's.
  MessageBoxW(nullptr, wideFromUtf8(text).c_str(), wideFromUtf8(caption).c_str(), style);
}

}  // namespace qev::os
