/*
 * Records every comment's span once, in order, so that the searches can skip markers that start
 * inside a comment.
 */
#include "installer/comment_ranges.h"

namespace {
constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";
}  // namespace

CommentRanges::CommentRanges(std::string_view text) : text_(text) {
  std::size_t begin = text.find(kCommentOpen);
  while (begin != std::string_view::npos) {
    // The close is searched for after the opener, so in "<!-->" the opener's own dashes do not
    // close it.
    std::size_t close = text.find(kCommentClose, begin + kCommentOpen.size());
    std::size_t end = close == std::string_view::npos ? text.size() : close + kCommentClose.size();
    ranges_.emplace_back(begin, end);
    // Searching on from the end means an opener inside a comment starts no new range.
    begin = text.find(kCommentOpen, end);
  }
}

bool CommentRanges::contains(std::size_t pos) const {
  for (const auto& [begin, end] : ranges_) {
    if (pos >= begin && pos < end) return true;
  }
  return false;
}

std::size_t CommentRanges::findOutside(std::string_view marker, std::size_t from) const {
  std::size_t pos = text_.find(marker, from);
  while (pos != std::string_view::npos && contains(pos)) pos = text_.find(marker, pos + 1);
  return pos;
}

std::size_t CommentRanges::findLastOutside(std::string_view marker, std::size_t limit) const {
  // A limit of 0 has nothing before it, and rfind at limit - 1 only finds starts before limit.
  if (limit == 0) return std::string_view::npos;
  std::size_t pos = text_.rfind(marker, limit - 1);
  while (pos != std::string_view::npos && contains(pos)) {
    // Returning at 0 keeps pos - 1 from wrapping around.
    if (pos == 0) return std::string_view::npos;
    pos = text_.rfind(marker, pos - 1);
  }
  return pos;
}
