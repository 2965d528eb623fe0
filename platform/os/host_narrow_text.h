// The host's narrow text (the aircraft's path, a saved flight's path, the
// aircraft's title) as a host hands it to the module: on Windows in the
// system's ANSI code page, elsewhere in UTF-8. The stand-in host reads its
// texts as UTF-8 and hands them on through this.
#pragma once

#include <string>
#include <string_view>

namespace qev::os {

// `utf8` in the host's narrow encoding. On Windows a character the ANSI
// code page lacks becomes that code page's default character ("?"), never
// a look-alike, which could turn a full-width character into a path
// separator; where the ANSI code page is UTF-8 the text stays as it is.
std::string hostNarrowText(std::string_view utf8);

// The host's narrow text as UTF-8, for a message: the reverse of the above.
std::string utf8FromHostNarrowText(std::string_view narrow);

}  // namespace qev::os
