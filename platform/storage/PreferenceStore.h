// The player's key-value preferences (settings, consent, install identity and the saved records'
// JSON), kept in one file. A flush replaces the file atomically: a crash or a full disk in the
// middle of it leaves the previous complete file, never half of one.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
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
  Renamed,           // the temporary file has replaced the store's file
};

class PreferenceStore {
 public:
  // Opens the store kept in `file`. A missing file is an empty store. A file that is not a
  // complete store fails with StorageError and is left as it is.
  explicit PreferenceStore(std::filesystem::path file);

  // A missing key, or one holding another kind of value, reads as the default.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);

  bool HasKey(std::string_view key) const;
  // Every key held, in order.
  std::vector<std::string> Keys() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every key to the file: a temporary file next to it is written and synced, renamed
  // over the file, and the folder synced. On failure (StorageError) the previous file is intact
  // and the keys stay unsaved, so a later flush tries again.
  void Flush();

  const std::filesystem::path& File() const { return file_; }
  // Called after each step of a flush; a test throws from it to stand for a crash there.
  void SetFlushHook(std::function<void(FlushStep)> hook) { flushHook_ = std::move(hook); }

 private:
  using Value = std::variant<std::string, int, float>;
  template <class T>
  T Get(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, Value value);
  void Load();
  std::string Serialize() const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  std::function<void(FlushStep)> flushHook_;
};

}  // namespace zorrel::storage
