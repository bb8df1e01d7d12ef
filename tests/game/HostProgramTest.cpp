// The `zorrel` host program as a player of `scripts/play` sees it: two runs on one preference
// file, the second finding what the first saved; play scripts refused, played and replayed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/HostFixture.h"

namespace zorrel::game_test {
namespace {

struct HostRun {
  int exitCode = -1;
  std::string out;  // what the host printed on its own stream
  std::string err;  // and on stderr, with the game's log, when asked for
};

std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

HostRun RunHost(const std::string& arguments, const std::filesystem::path& errors = {}) {
  const std::string command =
      std::string(ZORREL_HOST_PROGRAM) + " --data '" + testing::AssetsDir().string() + "' " +
      arguments + " 2>" + (errors.empty() ? std::string("/dev/null") : "'" + errors.string() + "'");
  HostRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr)
    return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
    run.out += buffer.data();
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!errors.empty())
    run.err = TextOf(errors);
  return run;
}

// A host started in the background, its stream read line by line.
struct RunningHost {
  pid_t pid = -1;
  FILE* out = nullptr;

  explicit RunningHost(const std::string& prefs) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
      return;
    pid = ::fork();
    if (pid == 0) {
      ::dup2(pipeEnds[1], STDOUT_FILENO);
      ::close(pipeEnds[0]);
      ::close(pipeEnds[1]);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDERR_FILENO);
      const std::string data = testing::AssetsDir().string();
      ::execl(ZORREL_HOST_PROGRAM, "zorrel", "--data", data.c_str(), "--prefs", prefs.c_str(),
              "--frames", "1000000000", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    out = ::fdopen(pipeEnds[0], "r");
  }
  // Reads on until a line holding `text` (true) or the end of the stream (false).
  bool WaitFor(const std::string& text, std::string& seen) {
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), out) != nullptr) {
      seen += buffer.data();
      if (std::string_view(buffer.data()).find(text) != std::string_view::npos)
        return true;
    }
    return false;
  }
  int Stop(int signal, std::string& seen) {
    ::kill(pid, signal);
    WaitFor("\n\n", seen);  // the rest of what it says
    std::fclose(out);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Runs the host with its stderr on a terminal (a pseudo-terminal read here) and gives back what
// the terminal received.
std::string StderrOnATerminal(const std::vector<std::string>& arguments) {
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0)
    return "no terminal";
  // Opened here first, so the terminal has a reader side until the child is done with it.
  const int side = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
  std::vector<std::string> all = {"zorrel", "--data", testing::AssetsDir().string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : all)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(side, STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(terminal);
    ::close(side);
    ::execv(ZORREL_HOST_PROGRAM, argv.data());
    ::_exit(127);
  }
  ::close(side);
  std::string seen;
  std::array<char, 4096> buffer{};
  while (true) {
    const ssize_t got = ::read(terminal, buffer.data(), buffer.size());
    if (got > 0)
      seen.append(buffer.data(), static_cast<std::size_t>(got));
    else if (got < 0 && errno == EINTR)
      continue;
    else
      break;  // EIO: the child has closed its side
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(terminal);
  return seen;
}

// Each subsystem adds its records to the start-up's list: look for the expected ones by name
// ("A, B" means both are in the list).
void ExpectRecordsFound(const std::string& out, const std::string& expected) {
  const auto found = out.find("saved records found (");
  ASSERT_NE(found, std::string::npos) << out;
  const std::string list = out.substr(found, out.find('\n', found) - found);
  std::size_t from = 0;
  while (from < expected.size()) {
    const std::size_t comma = expected.find(", ", from);
    const std::string record = expected.substr(from, comma - from);
    EXPECT_NE(list.find(record), std::string::npos) << record << " in " << list;
    from = comma == std::string::npos ? expected.size() : comma + 2;
  }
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
  ExpectRecordsFound(second.out, "LD-RemoteConfigData, LD-SoundSetting, LD-WalletData");
}

TEST_F(HostProgram, ARunTooShortForStartUpSaysSoAndFails) {
  const HostRun run = RunHost("--prefs '" + (TempDir() / "prefs.json").string() + "' --frames 30");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out.find("start-up finished"), std::string::npos) << run.out;
}

// The game's log keeps its colour markup; the host shows it as colours on a terminal and writes
// the same words without it to a file.
TEST_F(HostProgram, TheLogIsInColourOnATerminalAndPlainElsewhere) {
  const std::string prefs = (TempDir() / "prefs.json").string();
  const HostRun piped = RunHost("--prefs '" + prefs + "' --frames 200", TempDir() / "stderr.txt");
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_NE(piped.err.find("\nSaved all data\n"), std::string::npos) << piped.err;
  EXPECT_EQ(piped.err.find("<color"), std::string::npos) << piped.err;
  EXPECT_EQ(piped.err.find("\x1b["), std::string::npos) << piped.err;

  const std::string shown = StderrOnATerminal({"--prefs", prefs, "--frames", "200"});
  EXPECT_NE(shown.find("\x1b[38;2;0;255;0mSaved all data\x1b[39m"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("<color"), std::string::npos) << shown;
}

// What a player sees when the preference file or its place goes wrong: a start refused with
// the real reason (once, first), a damaged file recovered from its backup, a save that could
// not be made reported, and nothing on disk destroyed.
TEST_F(HostProgram, HostilePreferenceFilesEndWithAClearReasonAndLoseNothing) {
  namespace fs = std::filesystem;
  const fs::path dir = TempDir();
  const fs::path prefs = dir / "prefs.json";
  const fs::path errors = dir / "stderr.txt";
  struct Case {
    const char* name;
    std::function<void()> make;  // what the folder holds before the run
    std::string prefsArgument;
    int exitCode;
    std::vector<std::string> err;  // in what the host writes on stderr
    std::string savedAfter;        // a record the next start finds ("" for no check)
  };
  const auto savedBefore = [&] {
    ASSERT_EQ(RunHost("--prefs '" + prefs.string() + "' --frames 200").exitCode, 0);
    ASSERT_EQ(RunHost("--prefs '" + prefs.string() + "' --frames 200").exitCode, 0);
  };
  const std::string refused = "zorrel: the game's services could not be started: ";
  const std::vector<Case> cases = {
      {"an empty name", [] {}, "''", 2, {"zorrel: --prefs: '' is not a valid value"}, ""},
      {"a folder",
       [&] { fs::create_directory(prefs); },
       "'" + prefs.string() + "'",
       1,
       {refused + "the preference file " + prefs.string() + " is a folder, not a regular file"},
       ""},
      {"a FIFO",
       [&] { ASSERT_EQ(::mkfifo(prefs.c_str(), 0644), 0); },
       "'" + prefs.string() + "'",
       1,
       {refused + "the preference file " + prefs.string() +
        " is a FIFO (named pipe), not a regular file"},
       ""},
      {"corrupt, no backup",
       [&] { std::ofstream(prefs) << R"({"LD-SoundSetting":)"; },
       "'" + prefs.string() + "'",
       1,
       {refused + "the preference file " + prefs.string() + " is corrupt",
        "there is no backup " + prefs.string() + ".bak"},
       ""},
      {"one flipped byte, a backup kept",
       [&] {
         savedBefore();
         std::fstream(prefs, std::ios::binary | std::ios::in | std::ios::out).put('z');
       },
       "'" + prefs.string() + "'",
       0,
       {"warning: the preference file " + prefs.string() + " is corrupt",
        "its backup " + prefs.string() + ".bak was read"},
       "LD-RemoteConfigData, LD-SoundSetting"},
      {"a folder that is not there",
       [] {},
       "'" + (dir / "gone" / "prefs.json").string() + "'",
       1,
       {"[MinimizeAppService] The save at quit failed: cannot create " +
            (dir / "gone" / "prefs.json").string(),
        "zorrel: the game could not be saved to " + (dir / "gone" / "prefs.json").string() +
            ": cannot create",
        "No such file or directory"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(dir))
      fs::remove_all(entry.path());
    ASSERT_NO_FATAL_FAILURE(c.make());
    const std::string before = fs::is_regular_file(prefs) ? TextOf(prefs) : "";
    const HostRun run = RunHost("--prefs " + c.prefsArgument + " --frames 200", errors);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    for (const std::string& part : c.err)
      EXPECT_NE(run.err.find(part), std::string::npos) << run.err << "\nlacks: " << part;
    if (c.exitCode == 1 && run.err.starts_with(refused)) {
      // The real reason is the first thing said, and said once.
      EXPECT_EQ(run.err.find(refused, 1), std::string::npos) << run.err;
    }
    EXPECT_EQ(run.err.find("[KeelworkInstaller]"), std::string::npos) << run.err;
    if (c.exitCode != 0 && !before.empty()) {
      EXPECT_EQ(TextOf(prefs), before);
    }
    if (!c.savedAfter.empty()) {
      const HostRun next = RunHost("--prefs '" + prefs.string() + "' --frames 200", errors);
      EXPECT_EQ(next.exitCode, 0);
      ExpectRecordsFound(next.out, c.savedAfter);
      EXPECT_EQ(next.err.find("warning: the preference file"), std::string::npos) << next.err;
    }
  }
}

// A second game on the file of a running one refuses to start; the running one, stopped by a
// signal, quits as a player does and saves.
TEST_F(HostProgram, ASecondHostIsRefusedAndASignalEndsTheRunWithASave) {
  const std::string prefs = (TempDir() / "prefs.json").string();
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    std::filesystem::remove(prefs);
    RunningHost first(prefs);
    ASSERT_GT(first.pid, 0);
    std::string seen;
    ASSERT_TRUE(first.WaitFor("start-up finished", seen)) << seen;
    const HostRun second =
        RunHost("--prefs '" + prefs + "' --frames 200", TempDir() / "stderr.txt");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("is in use by another running game"), std::string::npos)
        << second.err;
    EXPECT_EQ(first.Stop(signal, seen), 128 + signal) << seen;
    EXPECT_NE(seen.find("stopped by signal " + std::to_string(signal) + "; the game was saved"),
              std::string::npos)
        << seen;
    const HostRun next = RunHost("--prefs '" + prefs + "' --frames 200");
    EXPECT_EQ(next.exitCode, 0);
    ExpectRecordsFound(next.out, "LD-RemoteConfigData, LD-SoundSetting");
  }
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A played script: the host's run and its summary file.
struct PlayedScript {
  HostRun run;
  std::string summary;
};

class HostPlayScript : public testing::HostFixture {
 protected:
  // Plays `script` (a file path) on `prefs` on a calendar fixed at 2026-01-01.
  PlayedScript Play(const std::filesystem::path& script, const std::filesystem::path& prefs,
                    const std::string& more = "") {
    const std::filesystem::path summary = TempDir() / "summary.json";
    std::filesystem::remove(summary);
    PlayedScript played;
    played.run =
        RunHost("--prefs '" + prefs.string() + "' --input '" + script.string() + "' --summary '" +
                    summary.string() + "' --start-time 1767225600 " + more,
                TempDir() / "stderr.txt");
    played.summary = TextOf(summary);
    return played;
  }
  std::filesystem::path Script(const std::string& text) {
    const std::filesystem::path path = TempDir() / "script.json";
    WriteText(path, text);
    return path;
  }
  static std::filesystem::path Sample() { return testing::AssetsDir() / "Play" / "sample.json"; }
};

// What a preference file holds of the sample level: the coins and zone 0's dispensers.
struct SavedMeadow {
  int coins = 0;
  nlohmann::json dispensers;  // by index: state and the currency placed on the pad
  int State(const char* index) const { return dispensers[index]["State"]["Value"].get<int>(); }
  int Placed(const char* index) const {
    return dispensers[index]["PlacedCurrencyAmount"].get<int>();
  }
  int AllPlaced() const {
    int placed = 0;
    for (const auto& [index, dispenser] : dispensers.items())
      placed += dispenser["PlacedCurrencyAmount"].get<int>();
    return placed;
  }
};

SavedMeadow ReadSavedMeadow(const std::filesystem::path& prefs) {
  const auto records = nlohmann::json::parse(TextOf(prefs));
  const auto wallet = nlohmann::json::parse(records["LD-WalletData"].get<std::string>());
  const auto progression =
      nlohmann::json::parse(records["LD-LevelProgressionData"].get<std::string>());
  EXPECT_EQ(wallet["Balances"]["Coin"]["Id"], "Coin") << "a saved balance is its id and value";
  return {wallet["Balances"]["Coin"]["Value"].get<int>(),
          progression["UnlockedLevels"][0]["Zones"][0]["Dispensers"]};
}

TEST_F(HostPlayScript, ABrokenScriptIsRefusedWithItsLineBeforeAnythingIsSaved) {
  struct Case {
    std::string script;
    const char* error;
  };
  const Case cases[] = {
      {"{\"t\": 1, \"stay\": 1}\n{\"t\": 2, \"stay\": \n", "line 2: not valid JSON"},
      {"{\"stay\": 1}\n\n{\"t\": 3, \"dance\": true}\n", "line 3: unknown action 'dance'"},
      {"{\"t\": 5, \"stay\": 1}\n{\"t\": 4, \"back\": true}\n",
       "line 2: 't' 4 is before the previous step's 5"},
      {"{\"t\": 1, \"joystick\": [0, 1], \"for\": -2}\n", "line 1: 'for' is a negative duration"},
      {"# a comment\n{\"stay\": -1}\n", "line 2: 'stay' is a negative duration"},
      {"{\"resume\": true, \"away\": -5}\n", "line 1: 'away' is a negative duration"},
      {"{\"walkTo\": \"Zone0\", \"within\": -1}\n", "line 1: 'within' is a negative duration"},
      {"[1, 2]\n", "line 1: a step must be a JSON object"},
      {"{\"t\": 1, \"stay\": 1, \"back\": true}\n", "line 1: one action a line"},
      {"{\"t\": 1}\n", "line 1: no action on the line"},
      {"{\"stay\": 1, \"for\": 2}\n", "line 1: 'for' does not go with 'stay'"},
      // Numbers a double cannot hold, and times no play lasts.
      {"{\"back\": true}\n{\"stay\": 1e999}\n", "line 2: a value cannot be read"},
      {"{\"t\": -1e999, \"back\": true}\n", "line 1: a value cannot be read"},
      {"{\"t\": 1e400, \"stay\": 1}\n", "line 1: a value cannot be read"},
      {"{\"t\": 40000000, \"stay\": 1}\n", "line 1: 't' is beyond a year of game time"},
      {"{\"joystick\": [0, 1], \"for\": 1e300}\n", "line 1: 'for' is beyond a year of game time"},
      {"{\"pause\": true}\n{\"resume\": true, \"away\": 9e9}\n",
       "line 2: 'away' takes the calendar past its end (2262-04-11T23:47:16Z)"},
      // Bytes that are not text: what follows a NUL is not taken on trust.
      {std::string("{\"stay\": 1}\0{\"dance\": 1}\n", 26), "line 1: a NUL byte at column 12"},
      {"{\"stay\": 1}\n# caf\xe9\n", "line 2: not valid UTF-8 at column 6"},
      {"{\"press\": \"Canvas/\xff\"}\n", "line 1: not valid UTF-8 at column 19"},
  };
  const std::filesystem::path prefs = TempDir() / "prefs.json";
  WriteText(prefs, "{\"kept\": \"as it was\"}");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const PlayedScript played = Play(Script(c.script), prefs);
    EXPECT_EQ(played.run.exitCode, 2);
    EXPECT_NE(played.run.err.find(c.error), std::string::npos) << played.run.err;
    EXPECT_EQ(played.run.out, "");  // refused before the game was started
    EXPECT_EQ(TextOf(prefs), "{\"kept\": \"as it was\"}");
  }
}

// What is not a play script, or not an option the run can hold, is refused before anything is
// loaded: exit 2, the reason named, the saved game as it was and no summary written over it.
TEST_F(HostPlayScript, HostileFilesAndOptionsAreRefusedBeforeAnythingLoads) {
  namespace fs = std::filesystem;
  const fs::path prefs = TempDir() / "prefs.json";
  const std::string saved = "{\"kept\": \"as it was\"}";
  const fs::path script = Script("{\"stay\": 1}\n");
  const fs::path fifo = TempDir() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path large = TempDir() / "large.json";
  WriteText(large, "{\"stay\": 1}\n");
  fs::resize_file(large, (16u << 20) + 1);
  struct Case {
    const char* name;
    fs::path script;
    std::string more;  // options after the fixture's
    std::string error;
  };
  const std::string cannot = "the play script ";
  const Case cases[] = {
      {"no such file", TempDir() / "none.json", "",
       cannot + (TempDir() / "none.json").string() + " cannot be read: No such file"},
      {"a folder", TempDir(), "", "cannot be read: it is a folder, not a regular file"},
      {"a path through a file", script / "x", "", "cannot be read: Not a directory"},
      {"an endless device", "/dev/zero", "", "cannot be read: it is not a regular file"},
      {"a FIFO nobody writes", fifo, "", "cannot be read: it is not a regular file"},
      {"too large", large, "", "cannot be read: it is larger than 16 MiB"},
      {"a start past the calendar", script, "--start-time 253402300799",
       "--start-time: 253402300799 is past the end of the game's calendar (9223372036, "
       "2262-04-11T23:47:16Z)"},
      {"the summary over the save", script, "--summary '" + prefs.string() + "'",
       "--summary: " + prefs.string() + " would be written over " + prefs.string()},
      {"the summary over the backup", script, "--summary '" + prefs.string() + ".bak'",
       "would be written over " + prefs.string() + ".bak, the saved game's"},
      {"the summary over the lock", script, "--summary '" + prefs.string() + ".lock'",
       "would be written over " + prefs.string() + ".lock, the saved game's"},
      {"the summary through a link", script, "--summary '" + (TempDir() / "link").string() + "'",
       "would be written over " + prefs.string()},
  };
  fs::create_symlink(prefs, TempDir() / "link");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(prefs, saved);
    WriteText(prefs.string() + ".bak", saved);
    const PlayedScript played = Play(c.script, prefs, c.more);
    EXPECT_EQ(played.run.exitCode, 2);
    EXPECT_NE(played.run.err.find(c.error), std::string::npos) << played.run.err;
    EXPECT_EQ(played.run.out, "");
    EXPECT_EQ(TextOf(prefs), saved);
    EXPECT_EQ(TextOf(prefs.string() + ".bak"), saved);
    EXPECT_FALSE(fs::exists(prefs.string() + ".lock"));
  }
}

// A run that plays no frame still ends as a run does: no crash, the game saved, exit 0; only a
// summary that cannot be written fails it.
TEST_F(HostPlayScript, ARunThatPlaysNoFrameSavesAndEnds) {
  namespace fs = std::filesystem;
  const fs::path prefs = TempDir() / "prefs.json";
  struct Case {
    const char* name;
    std::string script;  // empty for none
    std::string more;
    int exitCode;
  };
  const Case cases[] = {
      {"no frames", "", "--frames 0", 0},
      {"an empty script", "\n", "", 0},
      {"only comments", "# nothing to play\n", "", 0},
      {"quit first", "{\"quit\": true}\n{\"stay\": 5}\n", "", 0},
      {"a summary on a full disk", "", "--frames 0 --summary /dev/full", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(prefs);
    const fs::path summary = TempDir() / "summary.json";
    fs::remove(summary);
    const HostRun run = RunHost(
        "--prefs '" + prefs.string() + "' --summary '" + summary.string() + "' " +
            (c.script.empty() ? std::string() : "--input '" + Script(c.script).string() + "' ") +
            c.more,
        TempDir() / "stderr.txt");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_NE(run.out.find("zorrel: 0 frames"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::is_regular_file(prefs));
    if (c.exitCode == 0) {
      EXPECT_EQ(nlohmann::json::parse(TextOf(summary))["frames"], 0);
    } else {
      EXPECT_NE(run.err.find("zorrel: the summary could not be written to /dev/full"),
                std::string::npos)
          << run.err;
    }
  }
}

// Between a pause and its resume the game stands still, as a phone's does: the player put on
// the hay supplier's pad and then sent away buys nothing, however long the stay, and an input
// step in between is reported rather than saved up for later.
TEST_F(HostPlayScript, APausedGameRunsNoFrames) {
  const std::filesystem::path prefs = TempDir() / "prefs.json";
  const PlayedScript played =
      Play(Script("{\"t\": 2, \"walkTo\": \"Zone 0/HayBale Supplier/Pad\", \"within\": 20}\n"
                  "{\"pause\": true}\n"
                  "{\"stay\": 30}\n"
                  "{\"joystick\": [0, 1], \"for\": 1}\n"
                  "{\"t\": 100, \"quit\": true}\n"),
           prefs);
  ASSERT_EQ(played.run.exitCode, 0) << played.run.out << played.run.err;
  const auto summary = nlohmann::json::parse(played.summary);
  EXPECT_EQ(summary["failedSteps"],
            (std::vector<std::string>{"line 4: joystick: the game is paused"}));
  const double paused = summary["gameTime"].get<double>();
  EXPECT_LT(paused, 20) << "the walk ends the frames: " << played.summary;
  EXPECT_EQ(summary["frames"].get<long>(), std::lround(paused * 60));
  const SavedMeadow saved = ReadSavedMeadow(prefs);
  EXPECT_NE(saved.State("5"), 3) << "the hay supplier was bought while the game was paused";
  EXPECT_LT(saved.Placed("5"), 20);

  // Time spent paused counts towards the steps' `t`: the step after the resume comes as soon as
  // the stay in the pause has taken the script past it.
  const PlayedScript resumed = Play(Script("{\"t\": 1, \"pause\": true}\n"
                                           "{\"stay\": 5}\n"
                                           "{\"resume\": true, \"away\": 60}\n"
                                           "{\"t\": 4, \"back\": true}\n"
                                           "{\"stay\": 1}\n"),
                                    TempDir() / "resumed.json");
  ASSERT_EQ(resumed.run.exitCode, 0) << resumed.run.out << resumed.run.err;
  EXPECT_NEAR(nlohmann::json::parse(resumed.summary)["gameTime"].get<double>(), 2, 0.02)
      << resumed.summary;
}

TEST_F(HostPlayScript, AStepNamingAMissingObjectIsReportedAndTheRestRuns) {
  const PlayedScript played = Play(Script("{\"t\": 3, \"press\": \"Canvas/HUD/NoSuchButton\"}\n"
                                          "{\"walkTo\": \"Zone9/Nowhere\", \"within\": 5}\n"
                                          "{\"press\": \"UIController/UIGame/Joystick\"}\n"
                                          "{\"joystick\": [0, 1], \"for\": 1}\n"
                                          "{\"t\": 6, \"stay\": 1.5}\n"),
                                   TempDir() / "prefs.json");
  ASSERT_EQ(played.run.exitCode, 0) << played.run.out << played.run.err;
  EXPECT_NE(played.run.out.find("zorrel: 3 failed steps"), std::string::npos) << played.run.out;
  EXPECT_NE(played.run.out.find(
                "zorrel: failed: line 1: press: there is no object 'Canvas/HUD/NoSuchButton'"),
            std::string::npos)
      << played.run.out;
  const auto summary = nlohmann::json::parse(played.summary);
  EXPECT_EQ(
      summary["failedSteps"],
      (std::vector<std::string>{"line 1: press: there is no object 'Canvas/HUD/NoSuchButton'",
                                "line 2: walkTo: there is no object 'Zone9/Nowhere'",
                                "line 3: press: 'UIController/UIGame/Joystick' is not a button"}));
  // The last step stood from 6 s to 7.5 s, and the run ended with it.
  EXPECT_NEAR(summary["gameTime"].get<double>(), 7.5, 0.02);
  EXPECT_GT(summary["frames"].get<long>(), 400);
}

TEST_F(HostPlayScript, TheSampleScriptBuysTheNextPointEachRunAndReplaysByteForByte) {
  namespace fs = std::filesystem;
  constexpr int kStartCoins = 50;        // the Coin row's starting balance
  constexpr const char* kHay = "5";      // 20 coins, bought on the first run
  constexpr const char* kBandage = "0";  // 80 coins, bought on the second
  constexpr int kOpened = 3, kOffered = 2;

  const PlayedScript first = Play(Sample(), TempDir() / "a.json", "--seed 7");
  ASSERT_EQ(first.run.exitCode, 0) << first.run.out << first.run.err;
  const auto summary = nlohmann::json::parse(first.summary);
  EXPECT_EQ(summary["failedSteps"], nlohmann::json::array()) << first.summary;
  EXPECT_EQ(summary["level"], 0) << first.summary;  // Meadow, the first level
  EXPECT_NE(first.run.out.find("zorrel: level 0 (Meadow)\n"), std::string::npos) << first.run.out;
  const int collected = summary["moneyCollected"].get<int>();
  EXPECT_GT(collected, 0) << "the shoppers served paid into the table's stack";

  // Read back from the saved records: the hay supplier is bought, the rest of the coins went
  // onto the bandage supplier's pad.
  const SavedMeadow saved = ReadSavedMeadow(TempDir() / "a.json");
  EXPECT_EQ(saved.State(kHay), kOpened);
  EXPECT_EQ(saved.dispensers[kHay]["State"], (nlohmann::json{{"Value", 3}, {"HasValue", true}}))
      << "a saved state is its holder's value and HasValue";
  EXPECT_EQ(saved.Placed(kHay), 20);
  EXPECT_EQ(saved.State(kBandage), kOffered);
  EXPECT_EQ(saved.coins, kStartCoins + collected - saved.AllPlaced());
  EXPECT_EQ(summary["balances"]["Coin"], saved.coins);

  // The same seed, script and save: the same run, byte for byte.
  const PlayedScript again = Play(Sample(), TempDir() / "b.json", "--seed 7");
  ASSERT_EQ(again.run.exitCode, 0) << again.run.out << again.run.err;
  EXPECT_EQ(again.summary, first.summary);
  EXPECT_EQ(TextOf(TempDir() / "b.json"), TextOf(TempDir() / "a.json"));

  // Run again on the save: it resumes there and the next point opens.
  fs::copy_file(TempDir() / "a.json", TempDir() / "c.json");
  const PlayedScript resumed = Play(Sample(), TempDir() / "a.json", "--seed 7");
  ASSERT_EQ(resumed.run.exitCode, 0) << resumed.run.out << resumed.run.err;
  const auto second = nlohmann::json::parse(resumed.summary);
  EXPECT_EQ(second["failedSteps"], nlohmann::json::array()) << resumed.summary;
  const SavedMeadow after = ReadSavedMeadow(TempDir() / "a.json");
  EXPECT_EQ(after.State(kHay), kOpened);
  EXPECT_EQ(after.State(kBandage), kOpened);
  EXPECT_EQ(after.Placed(kBandage), 80);
  EXPECT_EQ(after.coins,
            kStartCoins + collected + second["moneyCollected"].get<int>() - after.AllPlaced());
  // And two resumed runs from the same save write the same file.
  ASSERT_EQ(Play(Sample(), TempDir() / "c.json", "--seed 7").run.exitCode, 0);
  EXPECT_EQ(TextOf(TempDir() / "c.json"), TextOf(TempDir() / "a.json"));
}

}  // namespace
}  // namespace zorrel::game_test
