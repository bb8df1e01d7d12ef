// The `zorrel` host program as a player of `scripts/play` sees it: two runs on one preference
// file, the second finding what the first saved.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/HostFixture.h"

namespace zorrel::game_test {
namespace {

struct HostRun {
  int exitCode = -1;
  std::string out;  // what the host printed on its own stream
};

HostRun RunHost(const std::string& arguments) {
  const std::string command = std::string(ZORREL_HOST_PROGRAM) + " --data '" +
                              testing::AssetsDir().string() + "' " + arguments + " 2>/dev/null";
  HostRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr)
    return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
    run.out += buffer.data();
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class HostProgram : public testing::HostFixture {};

TEST_F(HostProgram, StartsUpAndTheNextRunFindsTheSavedRecords) {
  const std::string prefs = (TempDir() / "prefs.json").string();
  const HostRun first = RunHost("--prefs '" + prefs + "' --frames 200");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  EXPECT_NE(first.out.find("zorrel: preferences in " + prefs + ": nothing saved yet"),
            std::string::npos)
      << first.out;
  EXPECT_NE(first.out.find("zorrel: start-up finished after 122 frames, 2.033 s of game time; "
                           "scene 'Game' is running"),
            std::string::npos)
      << first.out;

  const HostRun second = RunHost("--prefs '" + prefs + "' --frames 200");
  ASSERT_EQ(second.exitCode, 0) << second.out;
  // Each subsystem adds its records to the list: look for the ones of this run by name.
  const auto found = second.out.find("saved records found (");
  ASSERT_NE(found, std::string::npos) << second.out;
  const std::string list = second.out.substr(found, second.out.find('\n', found) - found);
  for (const char* record : {"LD-RemoteConfigData", "LD-SoundSetting", "LD-WalletData"})
    EXPECT_NE(list.find(record), std::string::npos) << record << " in " << list;
}

TEST_F(HostProgram, ARunTooShortForStartUpSaysSoAndFails) {
  const HostRun run = RunHost("--prefs '" + (TempDir() / "prefs.json").string() + "' --frames 30");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out.find("start-up finished"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace zorrel::game_test
