/*
 * Outside Windows the host's narrow text is UTF-8, so both directions copy it unchanged.
 */
#include "platform/os/host_narrow_text.h"

namespace qev::os {

std::string hostNarrowText(std::string_view utf8) { return std::string(utf8); }

std::string utf8FromHostNarrowText(std::string_view narrow) { return std::string(narrow); }

}  // namespace qev::os
