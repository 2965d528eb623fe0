// Without a desktop to show it on, a message box nobody takes over goes to
// the standard error stream.
#include <iostream>

#include "platform/os/message_box_record.h"

namespace qev::os {

void messageBox(const std::string& text, const std::string& caption, MessageBoxStyle style) {
  if (detail::recordMessageBox({text, caption, style})) return;
  std::cerr << "[message box] " << caption << ": " << text << '\n';
}

}  // namespace qev::os
