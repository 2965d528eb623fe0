// Adding and removing the helper service's entry in the add-on list, on the
// list's text as text mode reads it (LF line ends). An edit that would leave
// the list's structure unsound is refused and says why; the list is then kept
// exactly as it was.
#pragma once

#include <string>
#include <string_view>

// The entry that makes the host load the helper service. The path is relative
// to the host's own folder and uses the host's separators.
inline constexpr std::string_view kServiceAddonEntry =
    "\t<Launch.Addon>\n"
    "\t\t<Name>Qev Service</Name>\n"
    "\t\t<Disabled>False</Disabled>\n"
    "\t\t<Path>Qev\\Shared\\Qev_Service.dll</Path>\n"
    "\t\t<DllStartName>module_init</DllStartName>\n"
    "\t\t<DllStopName>module_deinit</DllStopName>\n"
    "\t</Launch.Addon>\n";

inline constexpr std::string_view kServiceName = "<Name>Qev Service</Name>";
inline constexpr std::string_view kDocumentEnd = "</SimBase.Document>";
inline constexpr std::string_view kEntryStart = "<Launch.Addon>";
inline constexpr std::string_view kEntryEnd = "</Launch.Addon>";

enum class ListEdit {
  Edited,
  AlreadyInstalled,
  EntryNotFound,
  // Refusals: the list stays as it was.
  EntryOnlyInComment,  // the service's name occurs only inside comments
  NoDocumentEnd,       // no "</SimBase.Document>" outside comments
  UnclosedEntry,       // an entry before "</SimBase.Document>" is never closed
  EntryInComment,      // the service's name lies inside a comment
  NoEntryStart,        // no "<Launch.Addon>" opens the element holding the name
  NoEntryEnd,          // no "</Launch.Addon>" closes it before the next entry
};

bool isRefusal(ListEdit edit);

struct EditResult {
  ListEdit outcome;
  std::string list;  // the edited list; empty unless outcome is Edited
};

// Inserts the entry before the last "</SimBase.Document>" and the blanks and
// TABs that indent it, unless
// the service's name already occurs in the list, inside a comment or not.
EditResult installServiceEntry(std::string_view list);

// Removes the entry around the first occurrence of the service's name,
// together with the blanks and TABs that indent it and the LF after it.
EditResult uninstallServiceEntry(std::string_view list);
