#include "script/error_text_excerpt.h"

namespace {

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string errorTextExcerpt(const char* text, std::size_t length) {
  if (length <= kMostErrorTextBytes) return std::string(text, length);
  // A UTF-8 character is at most four bytes: the cut moves back at most
  // three to keep the shown text well-formed.
  std::size_t kept = kMostErrorTextBytes;
  for (int back = 0; back < 3 && kept > 0 && continuesCharacter(text[kept]); ++back) --kept;
  std::string excerpt(text, kept);
  excerpt += " [... ";
  excerpt += std::to_string(length - kept);
  excerpt += " more bytes not shown]";
  return excerpt;
}
