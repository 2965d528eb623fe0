/*
 * Checks the pure text edits that add the service's add-on entry to a launch list and take it out
 * again, without touching any file. Each case builds a list from fixed fragments, runs
 * installServiceEntry or uninstallServiceEntry on it, and compares the ListEdit outcome and, when
 * the outcome is Edited, the new text. The install table is also the input for the uninstall round
 * trip, so every successful install in it must be undone byte for byte by an uninstall. Comments,
 * letter case, inner blanks and indentation decide which tags and names count as live.
 */
#include "installer/addon_list_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Header and opening root tag shared by every list; kTail closes the root and marks where installs
// insert the entry.
const std::string kHead = "<?xml version=\"1.0\"?>\n<SimBase.Document Type=\"Launch\">\n";
// A complete entry for another add-on, used to show that other entries are kept byte for byte.
const std::string kOther = "\t<Launch.Addon>\n\t\t<Name>Other</Name>\n\t</Launch.Addon>\n";
const std::string kTail = "</SimBase.Document>\n";
// The exact bytes an install inserts, held as a std::string so it can be joined with the other
// fragments by +.
const std::string kEntry(kServiceAddonEntry);
// The start of the service's entry without its closing tag, for lists whose entry never ends.
const std::string kOpenEntry = "\t<Launch.Addon>\n\t\t<Name>Qev Service</Name>\n";

// One table row: the input list, the expected outcome, and the expected text, which is checked
// only when the outcome is Edited; other rows give an empty string that is ignored.
struct EditCase {
  const char* name;
  std::string list;
  ListEdit outcome;
  std::string edited;  // when outcome is Edited
};

// Runs either edit function on a row and tags each failure with the row's name, so a failing table
// entry can be found.
void expectEdit(EditResult (*edit)(std::string_view), const EditCase& c) {
  const EditResult result = edit(c.list);
  EXPECT_EQ(result.outcome, c.outcome) << c.name;
  if (c.outcome == ListEdit::Edited) {
    EXPECT_EQ(result.list, c.edited) << c.name;
  }
}

// Pins the entry's shape: 217 bytes in seven LF-only lines, opening with the service's Name and
// closing with the end tag, so line-end conversion and the callers stay in step with it.
TEST(AddonListEditTest, EntryIsSevenTabIndentedLinesOf217Bytes) {
  EXPECT_EQ(kServiceAddonEntry.size(), 217u);
  EXPECT_EQ(std::count(kEntry.begin(), kEntry.end(), '\n'), 7);
  EXPECT_EQ(kEntry.find('\r'), std::string::npos);
  EXPECT_TRUE(kEntry.starts_with("\t<Launch.Addon>\n\t\t<Name>Qev Service</Name>\n"));
  EXPECT_TRUE(kEntry.ends_with("\n\t</Launch.Addon>\n"));
}

const EditCase kInstallCases[] = {
    {"no entry", kHead + kOther + kTail, ListEdit::Edited, kHead + kOther + kEntry + kTail},
    {"only the root", kHead + kTail, ListEdit::Edited, kHead + kEntry + kTail},
    {"entry present", kHead + kOther + kEntry + kTail, ListEdit::AlreadyInstalled, ""},
    {"name only in a comment", kHead + "<!-- <Name>Qev Service</Name> -->\n" + kTail,
     ListEdit::EntryOnlyInComment, ""},
    {"name in a comment and outside",
     kHead + "<!-- <Name>Qev Service</Name> -->\n" + kEntry + kTail, ListEdit::AlreadyInstalled,
     ""},
    {"name in other case is another entry",
     kHead + "\t<Launch.Addon>\n\t\t<Name>qev service</Name>\n\t</Launch.Addon>\n" + kTail,
     ListEdit::Edited,
     kHead + "\t<Launch.Addon>\n\t\t<Name>qev service</Name>\n\t</Launch.Addon>\n" + kEntry +
         kTail},
    {"name with a blank inside is another entry",
     kHead + "\t<Launch.Addon><Name>Qev  Service</Name></Launch.Addon>\n" + kTail, ListEdit::Edited,
     kHead + "\t<Launch.Addon><Name>Qev  Service</Name></Launch.Addon>\n" + kEntry + kTail},
    {"last closing tag", kHead + kTail + kTail, ListEdit::Edited, kHead + kTail + kEntry + kTail},
    {"closing tag right after an element", kHead + "\t<Descr>x</Descr></SimBase.Document>",
     ListEdit::Edited, kHead + "\t<Descr>x</Descr>" + kEntry + "</SimBase.Document>"},
    {"closing tag indented with blanks", kHead + kOther + "  " + kTail, ListEdit::Edited,
     kHead + kOther + kEntry + "  " + kTail},
    {"closing tag indented with a TAB", kHead + kOther + "\t" + kTail, ListEdit::Edited,
     kHead + kOther + kEntry + "\t" + kTail},
    {"blanks between an element and the closing tag",
     kHead + "\t<Descr>x</Descr> \t</SimBase.Document>", ListEdit::Edited,
     kHead + "\t<Descr>x</Descr>" + kEntry + " \t</SimBase.Document>"},
    {"commented closing tag after the real one", kHead + kTail + "<!-- </SimBase.Document> -->\n",
     ListEdit::Edited, kHead + kEntry + kTail + "<!-- </SimBase.Document> -->\n"},
    {"empty", "", ListEdit::NoDocumentEnd, ""},
    {"no closing tag", kHead + kOther, ListEdit::NoDocumentEnd, ""},
    {"closing tag only in a comment", kHead + kOther + "<!-- </SimBase.Document> -->\n",
     ListEdit::NoDocumentEnd, ""},
    {"closing tag in an unclosed comment", kHead + "<!-- " + kTail, ListEdit::NoDocumentEnd, ""},
    {"entry before the closing tag never closed",
     kHead + "\t<Launch.Addon>\n\t\t<Name>Other</Name>\n" + kTail, ListEdit::UnclosedEntry, ""},
};

// Rows whose outcome is not Edited check only the outcome.
TEST(AddonListEditTest, Install) {
  for (const auto& c : kInstallCases) expectEdit(installServiceEntry, c);
}

// Removing the entry from each edited install text must give back the row's input exactly,
// including the indentation before the closing tag that the install kept after the entry.
TEST(AddonListEditTest, UninstallUndoesEveryInstall) {
  for (const auto& c : kInstallCases) {
    if (c.outcome != ListEdit::Edited) continue;
    const EditResult removed = uninstallServiceEntry(c.edited);
    EXPECT_EQ(removed.outcome, ListEdit::Edited) << c.name;
    EXPECT_EQ(removed.list, c.list) << c.name;
  }
}

// Uninstall removes the first live entry from its Launch.Addon start through its closing tag,
// together with the whitespace before it on its line and the line end right after it; elements
// sharing those lines stay. Copies inside comments are skipped, and starts or ends found only in
// comments do not count.
TEST(AddonListEditTest, Uninstall) {
  const EditCase cases[] = {
      {"entry present", kHead + kOther + kEntry + kTail, ListEdit::Edited, kHead + kOther + kTail},
      {"first of two entries", kHead + kEntry + kOther + kEntry + kTail, ListEdit::Edited,
       kHead + kOther + kEntry + kTail},
      {"mixed indentation goes with the entry",
       kHead + " \t \t<Launch.Addon>\n  \t<Name>Qev Service</Name>\n\t  </Launch.Addon>\n" + kTail,
       ListEdit::Edited, kHead + kTail},
      {"entry is the whole text", kEntry, ListEdit::Edited, ""},
      {"closing tag ends the text",
       kHead + "\t<Launch.Addon><Name>Qev Service</Name></Launch.Addon>", ListEdit::Edited, kHead},
      {"next element on the closing tag's line is kept",
       kHead + "\t<Launch.Addon><Name>Qev Service</Name></Launch.Addon><Descr/>\n" + kTail,
       ListEdit::Edited, kHead + "<Descr/>\n" + kTail},
      {"element before the entry on its line is kept",
       kHead + "\t<Descr/> <Launch.Addon><Name>Qev Service</Name></Launch.Addon>\n" + kTail,
       ListEdit::Edited, kHead + "\t<Descr/>" + kTail},
      {"comment inside the entry goes with it",
       kHead +
           "\t<Launch.Addon>\n\t\t<!-- ours -->\n\t\t<Name>Qev "
           "Service</Name>\n\t</Launch.Addon>\n" +
           kTail,
       ListEdit::Edited, kHead + kTail},
      {"not installed", kHead + kOther + kTail, ListEdit::EntryNotFound, ""},
      {"empty", "", ListEdit::EntryNotFound, ""},
      {"entry inside a comment", kHead + "<!--\n" + kEntry + "-->\n" + kTail,
       ListEdit::EntryInComment, ""},
      {"commented-out copy before the live entry",
       kHead + "<!--\n" + kEntry + "-->\n" + kEntry + kTail, ListEdit::Edited,
       kHead + "<!--\n" + kEntry + "-->\n" + kTail},
      {"no entry start", kHead + "\t\t<Name>Qev Service</Name>\n\t</Launch.Addon>\n" + kTail,
       ListEdit::NoEntryStart, ""},
      {"name after a closed entry",
       kHead + kOther + "\t<Name>Qev Service</Name>\n\t</Launch.Addon>\n" + kTail,
       ListEdit::NoEntryStart, ""},
      {"entry start only in a comment",
       kHead + "\t<!-- <Launch.Addon> -->\n\t\t<Name>Qev Service</Name>\n\t</Launch.Addon>\n" +
           kTail,
       ListEdit::NoEntryStart, ""},
      {"no entry end", kHead + kOpenEntry + kTail, ListEdit::NoEntryEnd, ""},
      {"entry runs into the next one", kHead + kOpenEntry + kOther + kTail, ListEdit::NoEntryEnd,
       ""},
      {"entry end only in a comment", kHead + kOpenEntry + "\t<!-- </Launch.Addon> -->\n" + kTail,
       ListEdit::NoEntryEnd, ""},
  };
  // As the table shows, a name whose nearest live start before it belongs to an entry already
  // closed gives NoEntryStart, and a start followed by another start before any live end tag gives
  // NoEntryEnd.
  for (const auto& c : cases) expectEdit(uninstallServiceEntry, c);
}

}  // namespace
