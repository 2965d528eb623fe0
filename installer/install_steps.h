// The records the installer logs, each with its fixed line number and text.
// The line numbers stay what they have always been, so that logs from every
// version of the program read alike. Texts without a final LF leave the log's
// last line open, as they always have.
#pragma once

#include <string_view>

struct InstallStep {
  int line;
  std::string_view message;
};

namespace install_step {
inline constexpr InstallStep kListLoaded{37, "dll.xml found and loaded\n"};
inline constexpr InstallStep kBackupFailed{45, "can't write dll.xml.qev, dll.xml left unchanged\n"};
inline constexpr InstallStep kBackupCreated{48, "backup created\n"};
inline constexpr InstallStep kAlreadyInstalled{57, "dll already installed, exiting\n"};
inline constexpr InstallStep kEntryOnlyInComment{
    59, "dll entry is only inside a comment, dll.xml left unchanged\n"};
inline constexpr InstallStep kNoDocumentEnd{
    62, "no </SimBase.Document> outside comments, dll.xml left unchanged\n"};
inline constexpr InstallStep kUnclosedEntry{
    62, "a <Launch.Addon> before </SimBase.Document> is not closed, dll.xml left unchanged\n"};
inline constexpr InstallStep kInstallOpenFailed{68, "can't open dll.xml for writing"};
inline constexpr InstallStep kInstallWriteFailed{
    70, "writing dll.xml failed, dll.xml left unchanged\n"};
inline constexpr InstallStep kInstalled{73, "Done."};
inline constexpr InstallStep kEntryNotFound{82, "dll entry not found, nothing to uninstall\n"};
inline constexpr InstallStep kEntryInComment{
    88, "dll entry is inside a comment, dll.xml left unchanged\n"};
inline constexpr InstallStep kNoEntryStart{
    88, "no <Launch.Addon> opens the dll entry, dll.xml left unchanged\n"};
inline constexpr InstallStep kNoEntryEnd{
    88, "no </Launch.Addon> closes the dll entry, dll.xml left unchanged\n"};
inline constexpr InstallStep kUninstallOpenFailed{94, "can't open dll.xml for writing"};
inline constexpr InstallStep kUninstallWriteFailed{
    96, "writing dll.xml failed, dll.xml left unchanged\n"};
inline constexpr InstallStep kUninstalled{100, "dll entry erasxed\n"};
}  // namespace install_step
