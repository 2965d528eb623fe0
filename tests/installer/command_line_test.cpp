/*
 * Tests how the installer joins its arguments into one command-line string and decides from it
 * whether to uninstall. commandLineOf joins the arguments after the program's name with single
 * blanks, and isUninstallSwitch accepts only the exact text "-u", so other case, slashes, extra
 * blanks or extra arguments all mean install. commandLineAfterProgramName takes a whole process
 * command line and returns what follows the program's name.
 */
#include "installer/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CommandLineTest, OnlyTheExactSwitchUninstalls) {
  const struct {
    std::vector<const char*> argv;  // after the program's name
    bool uninstall;
  } cases[] = {
      {{"-u"}, true},      {{}, false},      {{"-U"}, false},  {{"/u"}, false},
      {{"-u "}, false},    {{" -u"}, false}, {{"-un"}, false}, {{"-u", "x"}, false},
      {{"-u", ""}, false}, {{"u"}, false},   {{"--u"}, false},
  };
  for (const auto& c : cases) {
    // argv[0] is the program's name, which commandLineOf leaves out.
    std::vector<const char*> argv{"QevserviceInstaller"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    const std::string line = commandLineOf(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(isUninstallSwitch(line), c.uninstall) << '"' << line << '"';
  }
}

TEST(CommandLineTest, ArgumentsJoinWithSingleBlanks) {
  const char* argv[] = {"prog", "-u", "", "b c"};
  // An empty argument still adds its separating blank, giving two blanks; with only the program's
  // name the line is empty.
  EXPECT_EQ(commandLineOf(4, argv), "-u  b c");
  EXPECT_EQ(commandLineOf(1, argv), "");
}

// Windows: the text after the program's name, as a windowed program's entry
// point receives it, trailing blanks and quotes kept.
TEST(CommandLineTest, WindowsCommandLineAfterTheProgramName) {
  // A quoted program name runs to its closing quote, even across blanks; text glued to that quote,
  // or a quote never closed, leaves nothing after the name.
  const struct {
    const char* processCommandLine;
    const char* after;
  } cases[] = {
      {"Q.exe -u", "-u"},
      {"Q.exe -u ", "-u "},
      {"Q.exe \"-u\"", "\"-u\""},
      {"Q.exe -U", "-U"},
      {"Q.exe /u", "/u"},
      {"Q.exe \t  -u", "-u"},
      {"Q.exe -u  x", "-u  x"},
      {"\"C:\\Program Files\\Q.exe\" -u", "-u"},
      {"\"C:\\Program Files\\Q.exe\"-u", ""},
      {"C:\\\"Program Files\"\\Q.exe -u", "-u"},
      {"\"C:\\Program Files\\Q.exe -u", ""},
      {"Q.exe", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandLineAfterProgramName(c.processCommandLine), c.after)
        << '"' << c.processCommandLine << '"';
  }
}

}  // namespace
