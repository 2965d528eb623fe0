// Ini files read the way the platform's private-profile calls read them, for
// the host's aircraft.cfg and the liveries' model.ini. Section and key names
// match without regard to case, the first section of a name is the one read,
// lines starting with ';' are comments, and names and values are trimmed of
// blanks around the '='. File names are written the platform's way, with '\'
// separators (see windowsPath).
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace qev::os {

// A path written with '\' separators, as this system names it: every '\'
// becomes '/', and a name that ends in dots or blanks loses them, as the
// platform's path rules drop them ("texture.\model.ini" is
// "texture/model.ini"). "." and ".." stay.
std::filesystem::path windowsPath(std::string_view path);

// Where the reader looks for the file of that name: its windowsPath, taken
// from the current folder when relative, as UTF-8 text for messages.
std::string profileFileLocation(std::string_view fileName);

// The value of key in section: one pair of matching quotes around it is
// dropped, and at most capacity - 1 characters are returned. Empty when the
// file, the section or the key is missing.
std::string privateProfileString(const std::string& fileName, std::string_view section,
                                 std::string_view key, std::size_t capacity);

// Fills buffer with the section's lines ("name=value", or the name alone for
// a line without '='), each ending with a NUL, then one more NUL, and returns
// the bytes used without that last NUL; 0 for a missing file or section. A
// section that does not fit is cut: the buffer then holds its first
// buffer.size() - 2 bytes and two NULs, and the result is buffer.size() - 2,
// so a cut line is the one whose bytes do not end in a NUL.
std::size_t privateProfileSection(const std::string& fileName, std::string_view section,
                                  std::span<char> buffer);

}  // namespace qev::os
