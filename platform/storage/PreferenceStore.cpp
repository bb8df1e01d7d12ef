#include "platform/storage/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/serial/Json.h"

namespace zorrel::storage {

namespace {

[[noreturn]] void FailErrno(const std::string& what, const std::filesystem::path& path) {
  throw StorageError(what + " " + path.string() + ": " + std::strerror(errno));
}

// Closes a file descriptor when the flush leaves, whichever way.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view data, const std::filesystem::path& path) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      FailErrno("cannot write", path);
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

void PreferenceStore::Load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    if (!std::filesystem::exists(file_))
      return;  // first run
    FailErrno("cannot open", file_);
  }
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad())
    FailErrno("cannot read", file_);
  const std::string corrupt = "the preference file " + file_.string() + " is corrupt: ";
  nlohmann::json json;
  try {
    serial::CheckJsonDepth(text.str());
    json = nlohmann::json::parse(text.str());
  } catch (const std::exception& error) {
    throw StorageError(corrupt + error.what());
  }
  if (!json.is_object())
    throw StorageError(corrupt + "it is not a set of keys");
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
               value.get<std::int64_t>() <= INT32_MAX) {
      values_.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    } else if (value.is_number_float()) {
      values_.emplace(key, value.get<float>());
    } else if (value.is_null()) {
      // JSON has no infinity or not-a-number: a setting that held one was written as null.
      // It reads back as not-a-number rather than locking the player out of every key.
      values_.emplace(key, std::numeric_limits<float>::quiet_NaN());
    } else {
      throw StorageError(corrupt + "the value of \"" + key + "\" is not a text or a number");
    }
  }
}

template <class T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end())
    return defaultValue;
  if (const T* value = std::get_if<T>(&it->second))
    return *value;
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get<std::string>(key, std::string(defaultValue));
}
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  return Get<int>(key, defaultValue);
}
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
  Set(key, std::move(value));
}
void PreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_)
    keys.push_back(key);
  return keys;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end())
    return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

std::string PreferenceStore::Serialize() const {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&, &key = key](const auto& v) { json[key] = v; }, value);
  }
  try {
    return json.dump();
  } catch (const nlohmann::json::exception& error) {
    throw StorageError("cannot write the preference file " + file_.string() + ": " + error.what());
  }
}

void PreferenceStore::Flush() {
  if (!dirty_ && std::filesystem::exists(file_))
    return;
  const std::string text = Serialize();
  const std::filesystem::path temporary = file_.string() + ".tmp";
  std::filesystem::path folder = file_.parent_path();
  if (folder.empty())
    folder = ".";
  try {
    {
      FileHandle out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
      if (out.Get() < 0)
        FailErrno("cannot create", temporary);
      WriteAll(out.Get(), text, temporary);
      if (::fsync(out.Get()) != 0)
        FailErrno("cannot sync", temporary);
      if (::close(out.Release()) != 0)
        FailErrno("cannot close", temporary);
    }
    if (flushHook_)
      flushHook_(FlushStep::TemporaryWritten);
    if (::rename(temporary.c_str(), file_.c_str()) != 0)
      FailErrno("cannot replace", file_);
  } catch (...) {
    // The old file was never touched; only the half-made temporary goes.
    ::unlink(temporary.c_str());
    throw;
  }
  dirty_ = false;
  // The rename itself lasts across a power cut only once the folder is synced.
  FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0 || ::fsync(dir.Get()) != 0)
    FailErrno("cannot sync the folder", folder);
  if (flushHook_)
    flushHook_(FlushStep::Renamed);
}

}  // namespace zorrel::storage
