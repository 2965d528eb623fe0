#include "installer/addon_list_edit.h"

#include "installer/comment_ranges.h"

namespace {
constexpr auto npos = std::string_view::npos;

EditResult refused(ListEdit outcome) { return {outcome, {}}; }
}  // namespace

bool isRefusal(ListEdit edit) {
  return edit != ListEdit::Edited && edit != ListEdit::AlreadyInstalled &&
         edit != ListEdit::EntryNotFound;
}

EditResult installServiceEntry(std::string_view list) {
  const CommentRanges comments(list);
  if (comments.findOutside(kServiceName, 0) != npos) return refused(ListEdit::AlreadyInstalled);
  // A commented-out entry is not installed, but the user switched it off on
  // purpose: adding a live one beside it would override that choice.
  if (list.find(kServiceName) != npos) return refused(ListEdit::EntryOnlyInComment);

  const std::size_t documentEnd = comments.findLastOutside(kDocumentEnd, npos);
  if (documentEnd == npos) return refused(ListEdit::NoDocumentEnd);

  // Inserting after an entry that is never closed would nest ours inside it.
  const std::size_t lastStart = comments.findLastOutside(kEntryStart, documentEnd);
  if (lastStart != npos && comments.findOutside(kEntryEnd, lastStart) > documentEnd)
    return refused(ListEdit::UnclosedEntry);

  // The entry goes before the closing tag's indentation, so the tag keeps it
  // and the uninstall, which takes the entry with the blanks before it, takes
  // nothing that was there before the install.
  std::size_t insertAt = documentEnd;
  while (insertAt > 0 && (list[insertAt - 1] == '\t' || list[insertAt - 1] == ' ')) --insertAt;

  std::string edited;
  edited.reserve(list.size() + kServiceAddonEntry.size());
  edited.append(list.substr(0, insertAt));
  edited.append(kServiceAddonEntry);
  edited.append(list.substr(insertAt));
  return {ListEdit::Edited, std::move(edited)};
}

EditResult uninstallServiceEntry(std::string_view list) {
  // The live entry is the one the host loads; a commented-out copy before it
  // must not hide it, just as install looks past such copies.
  const CommentRanges comments(list);
  const std::size_t name = comments.findOutside(kServiceName, 0);
  if (name == npos) {
    if (list.find(kServiceName) != npos) return refused(ListEdit::EntryInComment);
    return refused(ListEdit::EntryNotFound);
  }

  // The name must sit inside one entry: no entry closes between its start
  // and the name, and none opens between the name and its end. Otherwise the
  // removal would take part of a neighbouring entry with it.
  const std::size_t start = comments.findLastOutside(kEntryStart, name);
  if (start == npos || comments.findOutside(kEntryEnd, start) < name)
    return refused(ListEdit::NoEntryStart);
  const std::size_t end = comments.findOutside(kEntryEnd, name);
  if (end == npos || comments.findOutside(kEntryStart, name) < end)
    return refused(ListEdit::NoEntryEnd);

  std::size_t from = start;
  while (from > 0 && (list[from - 1] == '\t' || list[from - 1] == ' ')) --from;
  std::size_t to = end + kEntryEnd.size();
  // Only a line end goes with the entry; anything else after the tag belongs
  // to the next element.
  if (to < list.size() && list[to] == '\n') ++to;

  std::string edited;
  edited.reserve(list.size() - (to - from));
  edited.append(list.substr(0, from));
  edited.append(list.substr(to));
  return {ListEdit::Edited, std::move(edited)};
}
