/*
 * Runs a helper program with its standard output on a pipe, counts the newlines that arrive and
 * kills it once enough have come. KillRepeatedly draws the line count and the extra spin from one
 * seeded generator and hands each aftermath to the caller's check.
 */
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/Random.h"

namespace zorrel::testing {

std::filesystem::path ToolPath(const std::string& name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

bool RunAndKill(const std::filesystem::path& tool, const std::string& argument, int steps,
                int spin) {
  int out[2];
  if (pipe(out) != 0)
    return false;
  const pid_t child = fork();
  if (child < 0)
    return false;
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(tool.c_str(), tool.filename().c_str(), argument.c_str(), static_cast<char*>(nullptr));
    // Reached when execl fails; _exit skips the exit handlers and stdio buffers copied from the
    // test process.
    _exit(127);
  }
  // While the parent held this write end, read would not report end of file after the tool exits,
  // and the loop below would hang.
  close(out[1]);
  int lines = 0;
  char c;
  while (lines < steps && read(out[0], &c, 1) == 1)
    lines += c == '\n';
  volatile unsigned sink = 0;  // keeps the spin from being optimised away
  for (int i = 0; i < spin; ++i)
    sink = sink + static_cast<unsigned>(i);
  kill(child, SIGKILL);
  int status = 0;
  // Reaps the child and makes sure it is gone before the caller reads its files.
  waitpid(child, &status, 0);
  close(out[0]);
  return lines == steps;
}

void KillRepeatedly(const std::string& name, const std::filesystem::path& prefs, std::uint64_t seed,
                    const std::function<void(int round)>& check, int rounds) {
  const auto tool = ToolPath(name);
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  engine::Random random(seed);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(RunAndKill(tool, prefs.string(), random.Range(1, 4), random.Range(0, 3'000'000)))
        << name << " stopped on its own";
    ASSERT_NO_FATAL_FAILURE(check(round));
  }
}

}  // namespace zorrel::testing
