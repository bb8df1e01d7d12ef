#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Random.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/data/records/TestRecords.h"

namespace zorrel::data {
namespace {

std::filesystem::path ToolPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "records_crash";
}

// Starts the saving program and kills it after it has finished `saves` save-alls and then run
// on for a random while, in the middle of whatever it was doing.
void RunAndKill(const std::filesystem::path& prefs, int saves, int spin) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(ToolPath().c_str(), "records_crash", prefs.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  int lines = 0;
  char c;
  while (lines < saves && read(out[0], &c, 1) == 1)
    lines += c == '\n';
  volatile unsigned sink = 0;  // keeps the spin from being optimised away
  for (int i = 0; i < spin; ++i)
    sink = sink + static_cast<unsigned>(i);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(out[0]);
  ASSERT_EQ(lines, saves) << "the saving program stopped on its own";
}

TEST(CrashSafety, AKilledSaveAlwaysLeavesOneCompleteSave) {
  ASSERT_TRUE(std::filesystem::exists(ToolPath())) << ToolPath();
  const auto prefs = TestPrefsFile();
  std::filesystem::remove(prefs);
  engine::Random random(2026);
  int lastGeneration = 0;
  for (int round = 0; round < 50; ++round) {
    RunAndKill(prefs, random.Range(1, 4), random.Range(0, 3'000'000));
    storage::PreferenceStore store(prefs);  // throws if the file were half written
    int generation = -1;
    for (int i = 0; i < 6; ++i) {
      const std::string text = store.GetString("LD-CrashRecord" + std::to_string(i));
      ASSERT_FALSE(text.empty()) << "round " << round << " record " << i;
      const int g = serial::ParseJson(text)["Generation"].get<int>();
      if (generation < 0)
        generation = g;
      ASSERT_EQ(g, generation) << "round " << round << ": records from two different saves";
    }
    ASSERT_GT(generation, lastGeneration) << "round " << round;
    lastGeneration = generation;
  }
  std::filesystem::remove(prefs);
}

}  // namespace
}  // namespace zorrel::data
