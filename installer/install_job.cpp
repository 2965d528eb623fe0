/*
 * Runs one install or uninstall. It reads dll.xml, turns its CR LF pairs into LF and asks the list
 * editor for the change. Only when the editor reports Edited does it write the original bytes,
 * untouched, to the backup, and then write the edited list back with CR LF. Each outcome maps to a
 * fixed log record and an exit code. The install and uninstall write paths differ only in the
 * records they log, which WriteSteps selects.
 */
#include "installer/install_job.h"

#include "installer/addon_list_edit.h"
#include "installer/command_line.h"
#include "installer/file_writing.h"
#include "installer/install_steps.h"
#include "installer/log_record.h"
#include "installer/text_mode.h"

namespace {

void logStep(DebugLog& log, const InstallStep& step) {
  LogRecord(log, step.line).writeMessage(step.message);
}

// The record of a run that leaves the list as it is (every outcome but Edited).
const InstallStep& unchangedStep(ListEdit outcome) {
  // Every enumerator has a case, so the return after the switch is reached only for Edited or a
  // value outside the enum; the caller passes only outcomes other than Edited.
  switch (outcome) {
    case ListEdit::AlreadyInstalled: return install_step::kAlreadyInstalled;
    case ListEdit::EntryNotFound: return install_step::kEntryNotFound;
    case ListEdit::EntryOnlyInComment: return install_step::kEntryOnlyInComment;
    case ListEdit::NoDocumentEnd: return install_step::kNoDocumentEnd;
    case ListEdit::UnclosedEntry: return install_step::kUnclosedEntry;
    case ListEdit::EntryInComment: return install_step::kEntryInComment;
    case ListEdit::NoEntryStart: return install_step::kNoEntryStart;
    case ListEdit::NoEntryEnd: return install_step::kNoEntryEnd;
    case ListEdit::Edited: break;
  }
  return install_step::kInstalled;
}

struct WriteSteps {
  const InstallStep& openFailed;
  const InstallStep& writeFailed;
  const InstallStep& done;
};

constexpr WriteSteps kInstallSteps{install_step::kInstallOpenFailed,
                                   install_step::kInstallWriteFailed, install_step::kInstalled};
constexpr WriteSteps kUninstallSteps{install_step::kUninstallOpenFailed,
                                     install_step::kUninstallWriteFailed,
                                     install_step::kUninstalled};

}  // namespace

AddOnListPaths addOnListPaths(const std::filesystem::path& applicationDataFolder) {
  const std::filesystem::path folder = applicationDataFolder / "Microsoft" / "FSX";
  return {folder / "dll.xml", folder / "dll.xml.qev"};
}

int WinMain(std::string_view commandLine,
            const std::optional<std::filesystem::path>& applicationDataFolder, DebugLog& log) {
  if (!applicationDataFolder) return kExitFailed;
  const AddOnListPaths paths = addOnListPaths(*applicationDataFolder);

  const std::optional<std::string> original = readWholeFile(paths.list);
  // A missing or unreadable list stops the run before its first record, so the log file is never
  // opened and the previous run's log stays as it was.
  if (!original) return kExitFailed;
  logStep(log, install_step::kListLoaded);

  const bool uninstall = isUninstallSwitch(commandLine);
  const std::string text = readTextMode(*original);
  // The edit works on the LF text, while the backup below writes original, so the backup keeps the
  // file's exact bytes including its CR LF pairs.
  const EditResult edit = uninstall ? uninstallServiceEntry(text) : installServiceEntry(text);
  if (edit.outcome != ListEdit::Edited) {
    // Nothing changes, so the backup keeps the list as it was before the
    // last change this program made.
    logStep(log, unchangedStep(edit.outcome));
    return isRefusal(edit.outcome) ? kExitListUnsound : kExitDone;
  }

  // The list is never changed without a complete backup of its bytes.
  if (replaceFileContents(paths.backup, *original) != WriteResult::Written) {
    logStep(log, install_step::kBackupFailed);
    return kExitFailed;
  }
  logStep(log, install_step::kBackupCreated);

  const WriteSteps& steps = uninstall ? kUninstallSteps : kInstallSteps;
  switch (replaceFileContents(paths.list, writeTextMode(edit.list))) {
    case WriteResult::CannotOpen: logStep(log, steps.openFailed); return kExitFailed;
    case WriteResult::WriteFailed: logStep(log, steps.writeFailed); return kExitFailed;
    case WriteResult::Written: break;
  }
  logStep(log, steps.done);
  return kExitDone;
}
