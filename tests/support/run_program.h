// Runs a built program as a child process, without a shell, and collects its
// exit status and everything it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace qev_test {

struct ProgramRun {
  int status = -1;     // the exit status; -1 when the program did not exit normally
  std::string output;  // standard output and standard error, interleaved
};

// Standard streams a shell would redirect: standard input from a file
// (`< input`), standard output to a file (`> output`, or `>> output` when
// appending), so that `output` above is standard error alone.
struct Redirection {
  std::optional<std::filesystem::path> input;
  std::optional<std::filesystem::path> output;
  bool append = false;
};

// Each entry of `environment` sets that variable for the child, or removes it
// when it has no value; the rest of this process's environment is passed on.
inline ProgramRun runProgram(
    const std::filesystem::path& program, const std::vector<std::string>& arguments,
    const std::map<std::string, std::optional<std::string>>& environment = {},
    const Redirection& redirection = {}) {
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string variable(*e);
    if (!environment.contains(variable.substr(0, variable.find('='))))
      variables.push_back(variable);
  }
  for (const auto& [name, value] : environment) {
    if (value) variables.push_back(name + "=" + *value);
  }
  std::vector<std::string> args{program.string()};
  args.insert(args.end(), arguments.begin(), arguments.end());

  auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (auto& t : texts) list.push_back(t.data());
    list.push_back(nullptr);
    return list;
  };
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(variables);

  ProgramRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  if (redirection.input)
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, redirection.input->c_str(), O_RDONLY,
                                     0);
  if (redirection.output)
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, redirection.output->c_str(),
                                     O_WRONLY | O_CREAT | (redirection.append ? O_APPEND : O_TRUNC),
                                     0644);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
      if (n > 0)
        run.output.append(buffer, static_cast<std::size_t>(n));
      else if (errno != EINTR)
        break;
    }
  }
  close(pipeEnds[0]);
  if (spawned != 0) return run;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return run;
  }
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

}  // namespace qev_test
