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
    std::vector<const char*> argv{"QevserviceInstaller"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    const std::string line = commandLineOf(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(isUninstallSwitch(line), c.uninstall) << '"' << line << '"';
  }
}

TEST(CommandLineTest, ArgumentsJoinWithSingleBlanks) {
  const char* argv[] = {"prog", "-u", "", "b c"};
  EXPECT_EQ(commandLineOf(4, argv), "-u  b c");
  EXPECT_EQ(commandLineOf(1, argv), "");
}

}  // namespace
