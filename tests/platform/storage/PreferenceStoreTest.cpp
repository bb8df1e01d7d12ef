/*
 * Checks a key-value store kept in one JSON file, using real files in a temporary folder. A store
 * reads the file when it is constructed and holds changes in memory until Flush, which writes a
 * temporary file, keeps the former file as the .bak backup and renames the temporary into place.
 * The tests interrupt that path with a hook that throws or a child process that exits midway, or
 * plant files, links and folders beforehand, and then compare what is left on disk. Failures
 * arrive as StorageError. The fixture supplies the folder and the helpers that read, plant and
 * list files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace zorrel::storage {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so no test sees files of another. Tests
// that loop over cases share one folder and must empty it themselves.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder_ / "prefs.json"; }
  // Gives the raw bytes, and an empty string when the file cannot be opened, so a missing file and
  // an empty one look alike here.
  std::string FileText() const {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& text) const { WriteTo(File(), text); }
  // Replaces the whole content. The stream is a temporary, so the file is closed and complete when
  // the statement ends.
  static void WriteTo(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string TextOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The files of the folder whose names start with the store's file name and `infix`.
  std::vector<fs::path> FilesNamed(const std::string& infix) const {
    std::vector<fs::path> found;
    // A match on the start of the name alone: ".tmp" finds ".tmpx" as well, and links and folders
    // count too. The order of the results is unspecified, so a caller that compares lists must
    // sort them.
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().starts_with("prefs.json" + infix))
        found.push_back(entry.path());
    }
    return found;
  }
  std::vector<fs::path> Temporaries() const { return FilesNamed(".tmp"); }
  // The message of the StorageError that flushing `store` fails with.
  static std::string FlushFailure(PreferenceStore& store) {
    try {
      store.Flush();
    } catch (const StorageError& error) {
      return error.what();
    }
    ADD_FAILURE() << "the flush succeeded";
    return {};
  }

  // Must stay declared before folder_, whose initializer calls temp_.path(): members are
  // initialized in the order of their declaration.
  const zorrel::testing::TempFolder temp_{"prefs"};
  const fs::path& folder_ = temp_.path();
};

TEST_F(PreferenceStoreTest, KeysSurviveAFlushAndAReopen) {
  {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetString("LD-WalletData"), "");
    EXPECT_FALSE(store.HasKey("LD-WalletData"));
    store.SetString("LD-WalletData", R"({"Coins":5})");
    store.SetInt("GDPR_STATE", 1);
    store.SetFloat("settings_Volume", 0.5f);
    store.SetString("gone", "x");
    // Set and deleted before the flush, so the key must not reach the file.
    store.DeleteKey("gone");
    store.Flush();
  }
  PreferenceStore store(File());
  EXPECT_EQ(store.GetString("LD-WalletData"), R"({"Coins":5})");
  EXPECT_EQ(store.GetInt("GDPR_STATE"), 1);
  EXPECT_EQ(store.GetFloat("settings_Volume"), 0.5f);
  EXPECT_FALSE(store.HasKey("gone"));
  // The keys come back sorted by byte value, which puts capitals before small letters.
  EXPECT_EQ(store.Keys(),
            (std::vector<std::string>{"GDPR_STATE", "LD-WalletData", "settings_Volume"}));
  // A key of another kind reads as the default, as a missing one does.
  EXPECT_EQ(store.GetString("GDPR_STATE", "none"), "none");
  store.DeleteAll();
  store.Flush();
  // The first store is still open here. A second one in the same process may open the file;
  // another process is refused, as the test with two games shows.
  EXPECT_FALSE(PreferenceStore(File()).HasKey("LD-WalletData"));
}

// An exchange sets the text and gives back what the key held as text: nothing for a new key or
// one of another kind; the next flush writes the new texts.
TEST_F(PreferenceStoreTest, AnExchangeGivesBackTheTextItReplaced) {
  {
    PreferenceStore store(File());
    EXPECT_EQ(store.ExchangeString("LD-WalletData", R"({"Coins":5})"), "");
    store.SetInt("GDPR_STATE", 1);
    store.Flush();
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.ExchangeString("LD-WalletData", R"({"Coins":6})"), R"({"Coins":5})");
    // The key holds the integer 1 at this point. It is not turned into text: the exchange returns
    // an empty string and the key becomes a text key.
    EXPECT_EQ(store.ExchangeString("GDPR_STATE", "yes"), "");
    EXPECT_TRUE(store.HasUnsavedChanges());
    store.Flush();
  }
  PreferenceStore store(File());
  EXPECT_EQ(store.GetString("LD-WalletData"), R"({"Coins":6})");
  EXPECT_EQ(store.GetString("GDPR_STATE"), "yes");
}

TEST_F(PreferenceStoreTest, TheFileIsTheCompactJsonOfItsKeys) {
  // Texts that need every kind of escape, multi-byte text, numbers of both kinds.
  const std::string record =
      "{\"Name\":\"a\\\\b\",\"Tab\":\"\t\"}\n\x01\x7f caf\xc3\xa9 \xf0\x9f\x90\xbe";
  {
    PreferenceStore store(File());
    store.SetString("LD-\"Quoted\"", record);
    store.SetString("", "");
    store.SetInt("GDPR_STATE", -7);
    store.SetFloat("settings_Volume", 0.1f);
    store.SetFloat("settings_Music", std::numeric_limits<float>::infinity());
    store.Flush();
  }
  // The library's object sorts its keys, so the order of the assignments below does not matter,
  // while the store's file must have that same sorted order.
  nlohmann::json expected = nlohmann::json::object();
  expected["LD-\"Quoted\""] = record;
  expected[""] = "";
  expected["GDPR_STATE"] = -7;
  // The library holds floating-point numbers as double, so 0.1f is dumped with the extra digits of
  // the widened value. The store must write those same digits.
  expected["settings_Volume"] = 0.1f;
  // JSON has no infinity, and the library dumps it as null.
  expected["settings_Music"] = std::numeric_limits<float>::infinity();
  EXPECT_EQ(FileText(), expected.dump());
  PreferenceStore store(File());
  EXPECT_EQ(store.GetString("LD-\"Quoted\""), record);
  EXPECT_EQ(store.GetFloat("settings_Volume"), 0.1f);
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8FailsTheFlushAndLeavesTheFile) {
  {
    PreferenceStore store(File());
    store.SetString("LD-WalletData", R"({"Coins":5})");
    store.Flush();
  }
  // Taken after the first store is closed; the refused flush below must leave exactly these bytes.
  const std::string before = FileText();
  PreferenceStore store(File());
  // "broken " is 7 bytes long, so the bad byte has offset 7 counted from zero, as the message must
  // say.
  store.SetString("LD-MapData", "broken \xff text");
  const std::string message = FlushFailure(store);
  EXPECT_NE(message.find(File().string()), std::string::npos) << message;
  EXPECT_NE(message.find("not UTF-8 at byte 7"), std::string::npos) << message;
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(FileText(), before);
  // The refusal must not leave a half-written temporary behind either.
  EXPECT_TRUE(Temporaries().empty());
}

TEST_F(PreferenceStoreTest, AFloatThatIsNotANumberDoesNotLockTheOtherKeysAway) {
  {
    PreferenceStore store(File());
    store.SetString("LD-WalletData", R"({"Coins":5})");
    // Both values below are written as null. A reader that took null for a corrupt entry would
    // refuse the file, and the wallet with it.
    store.SetFloat("settings_Volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("settings_Music", std::numeric_limits<float>::infinity());
    store.Flush();
  }
  PreferenceStore store(File());
  EXPECT_EQ(store.GetString("LD-WalletData"), R"({"Coins":5})");
  EXPECT_TRUE(std::isnan(store.GetFloat("settings_Volume", 1)));
  // Infinity does not survive: its null reads back as NaN. The default of 1 is not used, because
  // the key exists.
  EXPECT_TRUE(std::isnan(store.GetFloat("settings_Music", 1)));
}

TEST_F(PreferenceStoreTest, AFailureBetweenTemporaryWriteAndRenameLeavesTheOldFile) {
  {
    PreferenceStore store(File());
    store.SetString("LD-UserProfile", "old");
    store.Flush();
  }
  const std::string before = FileText();
  PreferenceStore store(File());
  store.SetString("LD-UserProfile", "new");
  // The hook runs inside Flush, at the point where the new text is complete in the temporary but
  // the real file has not been replaced. Throwing there stands for a failure in between.
  store.SetFlushHook([](FlushStep step) {
    if (step == FlushStep::TemporaryWritten)
      throw StorageError("disk full");
  });
  EXPECT_THROW(store.Flush(), StorageError);
  EXPECT_EQ(FileText(), before);
  // Opens a second store to read what is on disk, since the first one still holds "new" in memory.
  EXPECT_EQ(PreferenceStore(File()).GetString("LD-UserProfile"), "old");
  EXPECT_TRUE(Temporaries().empty());
  // The change is still pending and lands on the next flush.
  store.SetFlushHook(nullptr);
  // No value is set again before this flush, so "new" can only come from what the failed one left
  // pending.
  store.Flush();
  EXPECT_EQ(PreferenceStore(File()).GetString("LD-UserProfile"), "new");
}

TEST_F(PreferenceStoreTest, AProcessKilledBetweenTemporaryWriteAndRenameLeavesTheOldFile) {
  {
    // Kept in its own block so that this store is closed before the fork; the child opens one of
    // its own.
    PreferenceStore store(File());
    store.SetString("LD-MapData", "old");
    store.Flush();
  }
  const std::string before = FileText();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child dies the way a crash does: no unwinding, no clean-up.
    PreferenceStore store(File());
    store.SetString("LD-MapData", "new");
    store.SetFlushHook([](FlushStep step) {
      // _exit runs no destructors and no exit handlers, so neither the store nor the test
      // framework can tidy up in the child.
      if (step == FlushStep::TemporaryWritten)
        ::_exit(3);
    });
    store.Flush();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Status 3 shows that the child stopped in the hook. A 0 would mean that the flush ran to its
  // end, and the checks below would prove nothing.
  ASSERT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(Temporaries().size(), 1u);  // the crash left its half-done work
  PreferenceStore store(File());
  EXPECT_EQ(store.GetString("LD-MapData"), "old");
  EXPECT_TRUE(Temporaries().empty());  // and the next open cleared it away
  store.SetString("LD-MapData", "again");
  store.Flush();
  EXPECT_EQ(PreferenceStore(File()).GetString("LD-MapData"), "again");
}

TEST_F(PreferenceStoreTest, ACorruptFileWithoutABackupIsAnErrorAndIsNotOverwritten) {
  // Four kinds of damage: JSON cut off in the middle, an array in place of an object, a value of a
  // kind the store does not hold, and an empty file. An empty file is thus not the same as a
  // missing one, which opens as a new store.
  for (const std::string text : {R"({"LD-MapData":"{\"Lev)", "[1,2]", R"({"k":[1]})", ""}) {
    SCOPED_TRACE(text);
    WriteFile(text);
    try {
      PreferenceStore store(File());
      ADD_FAILURE() << "a corrupt file opened";
    } catch (const StorageError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(File().string() + " is corrupt"), std::string::npos) << message;
      EXPECT_NE(message.find("no backup " + File().string() + ".bak"), std::string::npos)
          << message;
    }
    // With no backup to fall back on, the damaged file stays in place, since it may be the last
    // copy of the data.
    EXPECT_EQ(FileText(), text);
  }
}

TEST_F(PreferenceStoreTest, EachFlushKeepsThePreviousFileAsTheBackup) {
  PreferenceStore store(File());
  store.SetString("LD-MapData", "first");
  store.Flush();
  // The first flush had no earlier file to keep, so there is no backup yet.
  EXPECT_FALSE(fs::exists(store.BackupFile()));  // nothing was replaced
  const std::string first = FileText();
  store.SetString("LD-MapData", "second");
  store.Flush();
  // The backup is the former file byte for byte and one flush behind: it holds "first" while the
  // main file holds "second".
  EXPECT_EQ(TextOf(store.BackupFile()), first);
  EXPECT_EQ(PreferenceStore(File()).GetString("LD-MapData"), "second");
}

// What a player whose preference file went wrong sees at the next start: the store opens
// from what can still be read, or says which files it could not read, and moves nothing it
// cannot replace.
TEST_F(PreferenceStoreTest, ADamagedFileFallsBackToTheBackupOrNamesBoth) {
  const std::string good = R"({"LD-MapData":"kept"})";
  const std::string flipped = R"({"LD-MapData":"kept"]})";
  // One starting state and its outcome. The strings in message must each occur somewhere in the
  // warning or the error, so the rest of the wording is free to change.
  struct Case {
    const char* name;
    std::optional<std::string> file;    // none: missing
    std::optional<std::string> backup;  // none: missing
    bool opens;
    std::vector<std::string> message;  // in the warning when it opens, else in the error
  };
  const fs::path bak = File().string() + ".bak";
  const std::vector<Case> cases = {
      {"one flipped byte",
       flipped,
       good,
       true,
       {File().string() + " is corrupt", "moved to " + File().string() + ".corrupt-",
        "its backup " + bak.string() + " was read"}},
      {"not a set of keys", "[1,2,3]", good, true, {"it is not a set of keys"}},
      {"missing, a backup left",
       std::nullopt,
       good,
       true,
       {File().string() + " is missing", bak.string()}},
      {"both corrupt",
       flipped,
       "{",
       false,
       {File().string() + " is corrupt", "its backup " + bak.string() + " is corrupt too"}},
      {"missing, the backup corrupt",
       std::nullopt,
       "7",
       false,
       {File().string() + " is missing", bak.string() + " is corrupt too"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's folder. Without this, files moved aside or backups from one
    // case would change the next.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (c.file)
      WriteFile(*c.file);
    if (c.backup)
      WriteTo(bak, *c.backup);
    // Made anew for each case, so the count of one entry below covers this open alone.
    engine::LogCapture log;
    std::string message;
    try {
      PreferenceStore store(File());
      EXPECT_TRUE(c.opens);
      EXPECT_EQ(store.GetString("LD-MapData"), "kept");
      ASSERT_EQ(log.Entries().size(), 1u);
      EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
      message = log.Entries()[0].message;
      // The damaged file is kept, byte for byte, beside the store.
      const std::vector<fs::path> aside = FilesNamed(".corrupt-");
      // A missing file leaves nothing to move aside, a damaged one leaves exactly one copy.
      ASSERT_EQ(aside.size(), c.file ? 1u : 0u);
      if (c.file) {
        EXPECT_EQ(TextOf(aside[0]), *c.file);
      }
      // The next flush writes the file again; the next start reads it.
      store.SetString("settings", "x");
      store.Flush();
      EXPECT_EQ(PreferenceStore(File()).GetString("LD-MapData"), "kept");
    } catch (const StorageError& error) {
      EXPECT_FALSE(c.opens) << error.what();
      message = error.what();
      // When neither file can be read, the store must change nothing: a damaged file is still
      // under its own name and a missing one has not been created.
      EXPECT_EQ(c.file.has_value(), fs::exists(File()));
      if (c.file) {
        EXPECT_EQ(FileText(), *c.file);
      }
      EXPECT_EQ(TextOf(bak), *c.backup);
    }
    for (const std::string& part : c.message)
      EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
  }
}

// Things that are not a preference file are refused at once, saying what they are, and are
// left as they were.
TEST_F(PreferenceStoreTest, WhatIsNotARegularFileOrIsTooLargeIsRefusedAtOpen) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string message;
  };
  // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so reading
  // these without a look at their type would hang or run on without limit. In the last case
  // resize_file extends a two-byte file to one byte past the cap without writing the content.
  const std::vector<Case> cases = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "is a FIFO (named pipe), not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); },
       "is a folder, not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "/dev/zero is a device, not a regular file"},
      {"too large",
       [](const fs::path& p) {
         WriteTo(p, "{}");
         fs::resize_file(p, kMaxPreferenceFileSize + 1);
       },
       "bytes, more than the " + std::to_string(kMaxPreferenceFileSize)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c.make(File());
    try {
      PreferenceStore store(File());
      ADD_FAILURE() << "it opened";
    } catch (const StorageError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    // symlink_status looks at the link itself, where a plain exists would follow it to its target.
    EXPECT_TRUE(fs::exists(fs::symlink_status(File())));
    // No lock file may appear beside the target of the link.
    EXPECT_FALSE(fs::exists("/dev/zero.lock"));
  }
}

TEST_F(PreferenceStoreTest, ALinkedFileIsReplacedAtItsTargetAndKeepsItsPermissions) {
  const fs::path real = folder_ / "real.json";
  WriteTo(real, R"({"LD-MapData":"old"})");
  // Narrower than the permissions a new file commonly gets, so a replacement made with default
  // ones would show below.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  // The link text is relative, so it is resolved from the folder that holds the link and must be
  // kept word for word.
  fs::create_symlink("real.json", File());
  {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetString("LD-MapData"), "old");
    store.SetString("LD-MapData", "new");
    store.Flush();
  }
  // A rename onto the link's own name would have replaced the link with a plain file and left
  // real.json with the old text.
  EXPECT_TRUE(fs::is_symlink(File()));
  EXPECT_EQ(fs::read_symlink(File()), "real.json");
  EXPECT_EQ(TextOf(real), R"({"LD-MapData":"new"})");
  // The backup sits beside the target and takes the target's name, not that of the link.
  EXPECT_EQ(TextOf(folder_ / "real.json.bak"), R"({"LD-MapData":"old"})");
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PreferenceStoreTest, ALinkPlacedAtATemporaryNameRedirectsNothing) {
  const fs::path victim = folder_ / "victim.txt";
  WriteTo(victim, "do not touch");
  WriteFile(R"({"k":"v"})");
  // Names a writer might pick, and the one every writer once shared; links are no temporaries
  // a flush made, so the open leaves them.
  fs::create_symlink(victim, File().string() + ".tmp");
  fs::create_symlink(victim, File().string() + ".tmp-1-1-1");
  PreferenceStore store(File());
  // Both links are still there after the open, although the second one has the form of a name that
  // a flush makes.
  EXPECT_EQ(Temporaries().size(), 2u);
  store.SetString("k", "w");
  store.Flush();
  // A writer that opened one of those names without checking would have followed the link and
  // overwritten this file.
  EXPECT_EQ(TextOf(victim), "do not touch");
  EXPECT_EQ(PreferenceStore(File()).GetString("k"), "w");
}

TEST_F(PreferenceStoreTest, ASecondGameOnTheSameFileRefusesToStart) {
  // Two pipes set the order of events: through ready the child says that it holds the file, and
  // through release the parent lets it go.
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child closes its copy of the write end of release. Were that copy left open, its read
  // would never see the end of the pipe and the child would not exit.
  if (child == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    PreferenceStore store(File());
    char c = 1;
    (void)!::write(ready[1], &c, 1);
    (void)!::read(release[0], &c, 1);  // until the parent closes its end
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char c = 0;
  // Blocks until the child's store is open. If the child died before that, read returns 0 and the
  // test stops here.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  try {
    PreferenceStore store(File());
    ADD_FAILURE() << "a second store opened while the first held the file";
  } catch (const StorageError& error) {
    EXPECT_NE(std::string(error.what()).find("in use by another running game"), std::string::npos)
        << error.what();
  }
  ::close(release[1]);
  // Closing the write end made the child's read return, so it exits. Waiting for that exit
  // matters: until the process has gone, the file may still count as in use.
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(ready[0]);
  // Once the first game has gone, the file opens again.
  EXPECT_NO_THROW(PreferenceStore store(File()));
}

TEST_F(PreferenceStoreTest, AFailedFlushNamesTheFileAndKeepsTheChanges) {
  // The folder "gone" does not exist. Opening a store there is no error; the trouble shows at the
  // flush.
  const fs::path file = folder_ / "gone" / "prefs.json";
  PreferenceStore store(file);
  store.SetString("LD-MapData", "new");
  const std::string message = FlushFailure(store);
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
  EXPECT_TRUE(store.HasUnsavedChanges());
  fs::create_directory(file.parent_path());
  // The same store succeeds once the folder exists, without the value being set again.
  store.Flush();
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(PreferenceStore(file).GetString("LD-MapData"), "new");
}

// The cap that a start refuses is the cap a flush keeps to: a store that would pass it is not
// written, whichever way its text grows, and the file of the run before stays whole.
TEST_F(PreferenceStoreTest, AFlushThatWouldPassTheSizeCapIsRefusedAndTheOldFileStays) {
  // {"k":"..."} holds 8 bytes besides the text.
  const std::size_t largest = kMaxPreferenceFileSize - 8;
  struct Case {
    const char* name;
    std::string text;
    std::string message;  // empty: written
  };
  const std::vector<Case> cases = {
      {"exactly the cap", std::string(largest, 'x'), ""},
      {"one byte past it", std::string(largest + 1, 'x'), "a file of at least 33554433 bytes"},
      // Escapes make the file six times the text: only the written file shows the size.
      {"past it once escaped", std::string(largest / 6 + 1, '\x01'), "a file of 33554438 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    {
      PreferenceStore store(File());
      store.SetString("k", "old");
      store.Flush();
    }
    PreferenceStore store(File());
    store.SetString("k", c.text);
    if (c.message.empty()) {
      store.Flush();
      // The cap itself is allowed, and the store opened on the next line must accept a file of
      // that size.
      EXPECT_EQ(fs::file_size(File()), kMaxPreferenceFileSize);
      EXPECT_EQ(PreferenceStore(File()).GetString("k").size(), c.text.size());
      continue;
    }
    const std::string message = FlushFailure(store);
    EXPECT_NE(message.find(File().string() + " is not saved"), std::string::npos) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_NE(message.find("more than the " + std::to_string(kMaxPreferenceFileSize)),
              std::string::npos)
        << message;
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(FileText(), R"({"k":"old"})");
    // In the escaped case the size shows only once the text is written, so that temporary has to
    // be removed again.
    EXPECT_TRUE(Temporaries().empty());
    // The first flush replaced nothing and the refused one must not make a backup, so none exists.
    EXPECT_FALSE(fs::exists(store.BackupFile()));
  }
}

TEST_F(PreferenceStoreTest, ALockFileThatIsALinkOrNotAFileIsRefusedWithItsReason) {
  const fs::path lock = File().string() + ".lock";
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string reason;
  };
  // The dangling link matters because opening it to create a lock would make the file "nowhere" at
  // the link's target; a check after the open looks for exactly that.
  const std::vector<Case> cases = {
      {"a link to another lock",
       [&] {
         WriteTo(folder_ / "elsewhere.lock", "");
         fs::create_symlink(folder_ / "elsewhere.lock", lock);
       },
       "is a symbolic link"},
      {"a dangling link", [&] { fs::create_symlink(folder_ / "nowhere", lock); },
       "is a symbolic link"},
      {"a folder", [&] { fs::create_directory(lock); }, "is a folder"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }, "is a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    WriteFile(R"({"k":"v"})");
    c.make();
    try {
      PreferenceStore store(File());
      ADD_FAILURE() << "it opened";
    } catch (const StorageError& error) {
      const std::string message = error.what();
      // The reason must follow the path of the lock file directly, so the message blames the lock
      // and not the preference file.
      EXPECT_NE(message.find(lock.string() + " " + c.reason), std::string::npos) << message;
    }
    EXPECT_TRUE(fs::exists(fs::symlink_status(lock)));
    EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
    EXPECT_EQ(FileText(), R"({"k":"v"})");
  }
}

// Bad starts in one second each move the damaged file aside under a name of its own, and only
// the newest few stay; names that are not of this store's making are left.
TEST_F(PreferenceStoreTest, DamagedFilesMovedAsideInOneSecondAreKeptApartUpToTheBound) {
  engine::FakeClock clock;
  // The clock is set to midnight on 1 January 2026, so the five starts get the same time stamp and
  // only the number at the end of the name can tell them apart.
  clock.SetUtc(std::chrono::sys_days(std::chrono::year{2026} / 1 / 1));
  // The host takes a pointer to the clock, so the clock is declared first and outlives it.
  engine::Host host({.clock = &clock});
  const std::string aside = File().string() + ".corrupt-20260101T000000Z-";
  // A stamped name without a number. It still counts as one of the store's own and, being the
  // oldest, is among those removed; the name of the other file carries no time stamp, so it stays.
  const fs::path legacy = File().string() + ".corrupt-20251231T235959Z";
  const fs::path foreign = File().string() + ".corrupt-notes.txt";
  WriteTo(legacy, "legacy");
  WriteTo(foreign, "mine");
  // Gives the starts something to read. Without it they would fail and leave the damaged file
  // where it is.
  WriteTo(File().string() + ".bak", R"({"k":"kept"})");
  engine::LogCapture log;
  for (int start = 1; start <= 5; ++start) {
    SCOPED_TRACE(start);
    // The text differs from start to start, so the check at the end can tell that each number
    // still belongs to its own file.
    WriteFile("{broken " + std::to_string(start));
    PreferenceStore store(File());
    EXPECT_EQ(store.GetString("k"), "kept");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "moved to " + aside + std::to_string(start) + ", and its backup"));
  }
  std::vector<std::string> names;
  for (const fs::path& path : FilesNamed(".corrupt-"))
    names.push_back(path.filename().string());
  std::sort(names.begin(), names.end());
  // Six files of the store's own making existed in turn, the older one and numbers 1 to 5. The
  // newest three stay, and the file of notes does not count towards them.
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "prefs.json.corrupt-20260101T000000Z-3", "prefs.json.corrupt-20260101T000000Z-4",
                "prefs.json.corrupt-20260101T000000Z-5", "prefs.json.corrupt-notes.txt"}));
  for (int start = 3; start <= 5; ++start)
    EXPECT_EQ(TextOf(aside + std::to_string(start)), "{broken " + std::to_string(start));
  EXPECT_EQ(TextOf(foreign), "mine");
  // What the store deletes it also reports, with one log line for each file.
  for (const std::string& removed : {legacy.string(), aside + "1", aside + "2"}) {
    EXPECT_TRUE(log.Contains(engine::LogType::Log, removed + " moved aside before was removed"))
        << removed;
  }
}

// Only temporaries that a flush of this store made are cleaned at open: its own prefix, the
// form of its names, and a maker that is this process or has ended.
TEST_F(PreferenceStoreTest, OnlyStaleTemporariesOfThisStoreAreCleanedAtOpen) {
  // A child that exits at once provides the number of a process that has ended.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0)
    ::_exit(0);
  int status = 0;
  // Needed before the number is used: a child that has exited but has not been waited for still
  // exists as a process entry.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string ended = std::to_string(child);
  const std::string own = std::to_string(::getpid());
  // The parent of the test process, which is still running, so a temporary that carries its number
  // may be in use.
  const std::string running = std::to_string(::getppid());
  WriteFile(R"({"k":"v"})");
  // The name ends in three numbers, the first being the process that made the file. One maker has
  // ended and the other is this process, so both files may go.
  const std::vector<std::string> stale = {".tmp-" + ended + "-1-2", ".tmp-" + own + "-7-99"};
  // Near misses that must stay: no numbers, one too few, one too many, an extra letter, a suffix,
  // a maker that still runs and an empty process number.
  const std::vector<std::string> foreign = {".tmp",
                                            ".tmp-notes",
                                            ".tmp-" + ended + "-1",
                                            ".tmp-" + ended + "-1-2-3",
                                            ".tmpx",
                                            ".tmp-" + ended + "-1-2.txt",
                                            ".tmp-" + running + "-1-2",
                                            ".tmp--1-2"};
  for (const std::string& name : stale)
    WriteTo(File().string() + name, "stale");
  for (const std::string& name : foreign)
    WriteTo(File().string() + name, "someone else's");
  // The name fits and the maker has ended, but it is a folder, so it must stay.
  fs::create_directory(File().string() + ".tmp-" + ended + "-3-4");
  WriteTo(folder_ / ("other.json.tmp-" + ended + "-1-2"), "another store's");
  // Opening is what cleans up; no flush is needed.
  PreferenceStore store(File());
  for (const std::string& name : stale)
    EXPECT_FALSE(fs::exists(File().string() + name)) << name;
  for (const std::string& name : foreign)
    EXPECT_EQ(TextOf(File().string() + name), "someone else's") << name;
  EXPECT_TRUE(fs::is_directory(File().string() + ".tmp-" + ended + "-3-4"));
  EXPECT_TRUE(fs::exists(folder_ / ("other.json.tmp-" + ended + "-1-2")));
}

}  // namespace
}  // namespace zorrel::storage
