// scripts/windows-run.sh names the DLL a program could not start without,
// wherever it stands in the program's imports or in those of a DLL of the
// build that the program imports. The script runs from a copy of the source
// tree's layout with a build of stand-ins: Wine's loader ends every program
// with status 53 (a DLL not found), and the disassembler reads a binary's
// imports from the file itself, one "DLL Name:" line each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/invocation.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = QEV_SOURCE_DIR;

void writeProgram(const fs::path& path, const std::string& text) {
  qev_test::writeBytes(path, text);
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

// A binary whose imports are these DLLs, as the stand-in disassembler shows
// them.
std::string importing(const std::vector<std::string>& dlls) {
  std::string text;
  for (const std::string& dll : dlls) text += "\tDLL Name: " + dll + "\n";
  return text;
}

TEST(ScriptsWindowsRun, NamesTheMissingDllWhereverItStands) {
  qev_test::TempFolder folder;
  const fs::path root = folder.path() / "tree";
  for (const char* file : {"scripts/windows-run.sh", "scripts/lib/command_line.sh"}) {
    fs::create_directories((root / file).parent_path());
    fs::copy_file(kSource / file, root / file);
  }
  // A prefix made before, with the system's library the DLLs import.
  const fs::path system = root / "build-wine/prefix/drive_c/windows/system32";
  fs::create_directories(root / "build-wine/prefix/drive_c/users");
  qev_test::writeBytes(system / "kernel32.dll", importing({}));
  const fs::path bin = root / "build-win64/bin";
  qev_test::writeBytes(bin / "qev-found.dll", importing({"KERNEL32.dll"}));
  qev_test::writeBytes(bin / "qev-needs-lost.dll", importing({"KERNEL32.dll", "qev-lost.dll"}));
  writeProgram(folder.path() / "stubs/wine64",
               "case \"$1\" in --version | wineboot | regedit) exit 0 ;; esac\nexit 53\n");
  writeProgram(folder.path() / "stubs/x86_64-w64-mingw32-objdump", "cat \"$2\"\n");

  const struct {
    const char* program;
    std::vector<std::string> imports;
    const char* missing;  // "" when every DLL is found
  } cases[] = {
      {"first.exe", {"qev-lost.dll", "qev-found.dll"}, "qev-lost.dll"},
      // A DLL found before the missing one is looked into, and the look goes
      // on after it.
      {"after-found.exe", {"qev-found.dll", "qev-lost.dll"}, "qev-lost.dll"},
      // The one missing is an import of a DLL of the build.
      {"nested.exe", {"qev-found.dll", "qev-needs-lost.dll", "KERNEL32.dll"}, "qev-lost.dll"},
      {"all-found.exe", {"qev-found.dll", "KERNEL32.dll"}, ""},
  };
  for (const auto& c : cases) {
    qev_test::writeBytes(bin / c.program, importing(c.imports));
    const auto run = qev_test::runProgram(
        root / "scripts/windows-run.sh", {"win64", "--", c.program},
        {{"PATH", (folder.path() / "stubs").string() + ":" + std::getenv("PATH")}});
    SCOPED_TRACE(std::string(c.program) + "\n" + run.output);
    EXPECT_EQ(run.status, 53);
    const auto lines = tools_test::linesOf(run.output);
    if (*c.missing == '\0') {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(std::string("scripts/windows-run.sh: ") + c.program +
                                 " could not start: " + c.missing + ", which it needs,",
                             0),
              0u);
  }
}

}  // namespace
