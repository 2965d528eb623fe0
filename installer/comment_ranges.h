// Where the comments ("<!--" to "-->") of an XML text lie, so that markers
// inside a comment are not taken for the document's own elements.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

class CommentRanges {
 public:
  explicit CommentRanges(std::string_view text);

  // True when the character at pos lies inside a comment, its delimiters
  // included. A comment that is never closed runs to the end of the text.
  bool contains(std::size_t pos) const;

  // The first occurrence of marker outside comments that starts at or after
  // from; npos when there is none.
  std::size_t findOutside(std::string_view marker, std::size_t from) const;

  // The last occurrence of marker outside comments that starts before limit;
  // npos when there is none.
  std::size_t findLastOutside(std::string_view marker, std::size_t limit) const;

 private:
  std::string_view text_;
  std::vector<std::pair<std::size_t, std::size_t>> ranges_;  // [begin, end)
};
