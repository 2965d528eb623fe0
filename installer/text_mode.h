// The add-on list is edited as text with bare LF line ends, as a file opened in
// text mode on the host's platform reads it, and written back with CR LF line
// ends, as text mode writes it. These two conversions give the same bytes on
// every platform.
#pragma once

#include <string>
#include <string_view>

// Every CR LF pair reads as LF; a CR without LF after it stays as it is.
std::string readTextMode(std::string_view bytes);

// Every LF is written as CR LF.
std::string writeTextMode(std::string_view text);
