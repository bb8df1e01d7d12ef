// The player's key-value preferences (settings, consent, install identity and the saved records'
// JSON), kept in one file. A flush replaces the file atomically and keeps the file it replaced
// as a backup: a crash, a full disk or a damaged file leaves a complete save to start from,
// never half of one. One running game holds the file at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zorrel::storage {

// The file cannot be read as a store, or a flush could not be completed.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The steps of a flush, in order, for tests that stop one part-way.
enum class FlushStep {
  TemporaryWritten,  // the new content is in the temporary file and synced to disk
  BackupKept,        // the file about to be replaced is also the backup now
  Renamed,           // the temporary file has replaced the store's file
};

// The largest preference file that is read or written (the saved records of a long game stay
// far below).
inline constexpr std::uintmax_t kMaxPreferenceFileSize = 32u << 20;

// A moment as UTC text that fits in a file or key name ("20261226T225033Z").
std::string NameStamp(std::chrono::system_clock::time_point moment);

class PreferenceStore {
 public:
  // Opens the store kept in `file`; a link is followed once, and its target is the file read
  // and replaced (the link stays). A missing file is an empty store. A file that is not a
  // complete store is moved aside (see SetAside.h: the newest few such copies are kept) and the
  // backup is read, with a warning. Fails with StorageError when neither reads, when the file
  // is not a regular file or is too large, when another running game holds it, and when its
  // lock file ("<file>.lock") is a link or not a file. Temporary files that a flush of this
  // store left (a crash) are removed; other files named alike are left.
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A missing key, or one holding another kind of value, reads as the default.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  void SetString(std::string_view key, std::string value);
  // Sets the text of `key` and gives back the text it held (empty when none), so a writer that
  // sets the same keys again and again can reuse the storage of what it replaced.
  std::string ExchangeString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);

  bool HasKey(std::string_view key) const;
  // Every key held, in order.
  std::vector<std::string> Keys() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every key to the file: a temporary file of a unique name next to it is written and
  // synced (with the file's permissions), the file becomes the backup, the temporary file is
  // renamed over the file, and the folder synced. On failure (StorageError) the previous file
  // is intact and the keys stay unsaved (HasUnsavedChanges), so a later flush tries again. Keys
  // that would make a file larger than kMaxPreferenceFileSize, which no start would read, are
  // such a failure: nothing is written.
  void Flush();
  // Whether keys changed since the last complete flush.
  bool HasUnsavedChanges() const { return dirty_; }

  // The file as it was named, the file really read and written (the link's target), and the
  // backup beside it.
  const std::filesystem::path& File() const { return file_; }
  const std::filesystem::path& Target() const { return target_; }
  std::filesystem::path BackupFile() const;

  // The files a store opened on `file` owns: the file as named, the file its links lead to, and
  // the backup and the lock beside that one. Throws StorageError for a link it cannot follow.
  struct Files {
    std::filesystem::path file, target, backup, lock;
  };
  static Files FilesOf(const std::filesystem::path& file);
  // Called after each step of a flush; a test throws from it to stand for a crash there.
  void SetFlushHook(std::function<void(FlushStep)> hook) { flushHook_ = std::move(hook); }

 private:
  using Value = std::variant<std::string, int, float>;
  using Values = std::map<std::string, Value, std::less<>>;
  class Lock;
  template <class T>
  T Get(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, Value value);
  void Load();
  void RemoveStaleTemporaries() const;
  void KeepBackup();
  void Serialize(std::string& out) const;

  std::filesystem::path file_;
  std::filesystem::path target_;
  std::unique_ptr<Lock> lock_;
  // Made once the file is known: its folder, its backup, and the start of the names of the
  // temporary files beside it. A flush writes its names and its text over the last flush's.
  std::string folder_;
  std::string backup_;
  std::string temporaryStem_;
  std::string temporaryName_;
  std::string linkName_;
  std::string text_;
  Values values_;
  bool dirty_ = false;
  std::function<void(FlushStep)> flushHook_;
};

}  // namespace zorrel::storage
