// Runs a tool with a table of command lines and checks what each gives: the
// exit status and a fragment of what it printed. Every failure is the
// program's name and one line, and a usage error adds only the hint.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace tools_test {

struct Invocation {
  std::vector<std::string> arguments;  // "{d}" stands for the test's folder
  int status;
  std::string fragment;  // "{d}" too
};

inline std::string expand(std::string text, const std::filesystem::path& folder) {
  for (std::size_t at; (at = text.find("{d}")) != std::string::npos;)
    text.replace(at, 3, folder.string());
  return text;
}

inline std::vector<std::string> linesOf(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(output.substr(start, end - start));
  if (start < output.size()) lines.push_back(output.substr(start));
  return lines;
}

// `name` is how the program names itself in its messages; `environment` as
// qev_test::runProgram takes it.
inline void checkInvocations(
    const std::filesystem::path& program, const std::string& name,
    const std::vector<Invocation>& table, const std::filesystem::path& folder,
    const std::map<std::string, std::optional<std::string>>& environment = {}) {
  for (const Invocation& row : table) {
    std::vector<std::string> arguments;
    std::string shown;
    for (const std::string& a : row.arguments) {
      arguments.push_back(expand(a, folder));
      shown += " " + a;
    }
    const auto run = qev_test::runProgram(program, arguments, environment);
    SCOPED_TRACE(name + shown + "\n" + run.output);
    EXPECT_EQ(run.status, row.status);
    EXPECT_NE(run.output.find(expand(row.fragment, folder)), std::string::npos);
    if (row.status == 0) continue;
    const auto lines = linesOf(run.output);
    ASSERT_EQ(lines.size(), row.status == 2 ? 2u : 1u);
    EXPECT_EQ(lines[0].rfind(name + ": ", 0), 0u);
    if (row.status == 2) {
      EXPECT_EQ(lines[1], "Try '" + name + " --help'.");
    }
  }
}

}  // namespace tools_test
