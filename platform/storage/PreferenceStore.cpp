#include "platform/storage/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <random>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"
#include "platform/serial/Json.h"
#include "platform/serial/JsonText.h"
#include "platform/storage/SetAside.h"

namespace zorrel::storage {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void FailErrno(const std::string& what, const fs::path& path) {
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

void WriteAll(int fd, std::string_view data, const std::string& path) {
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

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode))
    return "a folder";
  if (S_ISFIFO(mode))
    return "a FIFO (named pipe)";
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return "a device";
  if (S_ISSOCK(mode))
    return "a socket";
  if (S_ISLNK(mode))
    return "a symbolic link";
  return "something other than a file";
}

[[noreturn]] void Refuse(const fs::path& path, const std::string& why) {
  throw StorageError("the preference file " + path.string() + " " + why);
}
void CheckKind(const fs::path& path, mode_t mode) {
  if (!S_ISREG(mode))
    Refuse(path, "is " + KindOf(mode) + ", not a regular file");
}
void CheckSize(const fs::path& path, std::uintmax_t size) {
  if (size > kMaxPreferenceFileSize)
    Refuse(path, "is " + std::to_string(size) + " bytes, more than the " +
                     std::to_string(kMaxPreferenceFileSize) + " a preference file may hold");
}

// Whether a store's file is there, refusing anything but a regular file of at most the size
// cap: a FIFO would hang the game and a device would never end.
bool Inspect(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT)
      return false;
    FailErrno("cannot open the preference file", path);
  }
  CheckKind(path, info.st_mode);
  CheckSize(path, static_cast<std::uintmax_t>(info.st_size));
  return true;
}

// The whole text of a store's file, or nothing when there is none.
std::optional<std::string> ReadStoreFile(const fs::path& path) {
  if (!Inspect(path))
    return std::nullopt;
  struct stat info {};
  FileHandle in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (in.Get() < 0)
    FailErrno("cannot open the preference file", path);
  if (::fstat(in.Get(), &info) != 0)
    FailErrno("cannot read the preference file", path);
  CheckKind(path, info.st_mode);
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      FailErrno("cannot read the preference file", path);
    }
    if (got == 0)
      return text;
    text.append(buffer, static_cast<std::size_t>(got));
    CheckSize(path, text.size());
  }
}

// Follows a chain of links to the file it ends on; relative targets are taken from the link's
// own folder.
fs::path ResolveLinks(const fs::path& file) {
  fs::path at = file;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error)))
      return at;
    const fs::path target = fs::read_symlink(at, error);
    if (error)
      throw StorageError("cannot follow the link " + at.string() + ": " + error.message());
    at = target.is_absolute() ? target : (at.parent_path() / target).lexically_normal();
  }
  throw StorageError("the preference file " + file.string() + " is a loop of links");
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string TemporaryPrefix(const fs::path& target) {
  return target.filename().string() + ".tmp";
}

// The process that made a temporary file, from the part of its name after the prefix and its
// dash ("<process>-<count>-<random>", as NextTemporaryName writes it); nothing when the name is
// not of that form.
std::optional<pid_t> TemporaryMaker(std::string_view rest) {
  std::uint64_t parts[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), parts[i]);
    if (error != std::errc() || end == rest.data())
      return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    if (i < 2) {
      if (!rest.starts_with('-'))
        return std::nullopt;
      rest.remove_prefix(1);
    }
  }
  if (!rest.empty() || parts[0] == 0 ||
      parts[0] > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) {
    return std::nullopt;
  }
  return static_cast<pid_t>(parts[0]);
}

// Makes `name` one beside the file that no file had a moment ago: `stem` (the folder, the
// temporary prefix and the process), a count and a random number. The name's storage is kept
// from one flush to the next.
void NextTemporaryName(const std::string& stem, std::string& name) {
  static std::uint64_t counter = 0;
  static std::random_device device;
  name.assign(stem);
  fmt::format_to(std::back_inserter(name), "{}-{}", ++counter, device());
}

// Runs `attempt` with fresh temporary names in `name` until one is free.
template <class Attempt>
void WithUniqueName(const std::string& stem, std::string& name, Attempt attempt) {
  for (int tries = 0;; ++tries) {
    NextTemporaryName(stem, name);
    if (attempt(name.c_str()))
      return;
    if (errno != EEXIST || tries == 100)
      FailErrno("cannot create", name);
  }
}

// Writes `text` to a new temporary file beside the store's (never through a link placed there)
// and syncs it; its name is left in `name`.
void WriteTemporary(const std::string& stem, std::string_view text, std::optional<mode_t> mode,
                    std::string& name) {
  int fd = -1;
  WithUniqueName(stem, name, [&](const char* path) {
    fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    return fd >= 0;
  });
  FileHandle out(fd);
  try {
    if (mode && ::fchmod(out.Get(), *mode) != 0)
      FailErrno("cannot set the permissions of", name);
    WriteAll(out.Get(), text, name);
    if (::fsync(out.Get()) != 0)
      FailErrno("cannot sync", name);
    if (::close(out.Release()) != 0)
      FailErrno("cannot close", name);
  } catch (...) {
    ::unlink(name.c_str());
    throw;
  }
}

void Rename(const char* from, const char* to) {
  if (::rename(from, to) != 0)
    FailErrno("cannot replace", to);
}

std::string LockKeyOf(const fs::path& target) {
  return fs::absolute(target).lexically_normal().string();
}

}  // namespace

std::string NameStamp(std::chrono::system_clock::time_point moment) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// The run's hold on a preference file: an exclusive lock on a file beside it, so a second game
// on the same file refuses to start instead of losing saves to the first. Stores of one process
// share the hold (a tool reading the file the game has open).
class PreferenceStore::Lock {
 public:
  Lock(const fs::path& target, const fs::path& lockFile) : key_(LockKeyOf(target)) {
    std::lock_guard guard(Mutex());
    auto held = Held().find(key_);
    if (held != Held().end()) {
      ++held->second.users;
      return;
    }
    const int fd =
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    // A lock taken through a link, or on something that is not a file, would not be the lock
    // that another game takes: both would run on the same file.
    if (fd < 0 && (errno == ELOOP || errno == EISDIR)) {
      RefuseLock(target, lockFile, errno == ELOOP ? "a symbolic link" : "a folder");
    }
    // A folder where no lock can be made (read-only) is still read; its save fails and says so.
    if (fd < 0)
      return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      RefuseLock(target, lockFile, KindOf(info.st_mode));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      ::close(fd);
      throw StorageError("the preference file " + target.string() +
                         " is in use by another running game (it holds " + lockFile.string() +
                         "); close that one first");
    }
    Held().emplace(key_, Hold{fd, 1});
  }
  ~Lock() {
    std::lock_guard guard(Mutex());
    auto held = Held().find(key_);
    if (held == Held().end() || --held->second.users > 0)
      return;
    ::close(held->second.fd);
    Held().erase(held);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  struct Hold {
    int fd;
    int users;
  };
  [[noreturn]] static void RefuseLock(const fs::path& target, const fs::path& lockFile,
                                      const std::string& kind) {
    throw StorageError("the preference file " + target.string() +
                       " cannot be locked: " + lockFile.string() + " is " + kind +
                       ", not a lock file this game made; remove it to start");
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::map<std::string, Hold>& Held() {
    static std::map<std::string, Hold> held;
    return held;
  }
  std::string key_;
};

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
  Load();
}

PreferenceStore::~PreferenceStore() = default;

fs::path PreferenceStore::BackupFile() const {
  return backup_;
}

PreferenceStore::Files PreferenceStore::FilesOf(const fs::path& file) {
  fs::path target = ResolveLinks(file);
  fs::path backup = target.string() + ".bak";
  fs::path lock = target.string() + ".lock";
  return {file, std::move(target), std::move(backup), std::move(lock)};
}

namespace {

// The keys of a store's text, or the reason it is not one.
std::optional<std::string> ParseStore(const std::string& text, auto& values) {
  serial::Json json;
  try {
    json = serial::ParseJson(text);
  } catch (const std::exception& error) {
    return error.what();
  }
  if (!json.is_object())
    return "it is not a set of keys";
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      values.emplace(key, value.template get<std::string>());
    } else if (value.is_number_integer() && value.template get<std::int64_t>() >= INT32_MIN &&
               value.template get<std::int64_t>() <= INT32_MAX) {
      values.emplace(key, static_cast<int>(value.template get<std::int64_t>()));
    } else if (value.is_number_float()) {
      values.emplace(key, value.template get<float>());
    } else if (value.is_null()) {
      // JSON has no infinity or not-a-number: a setting that held one was written as null.
      // It reads back as not-a-number rather than locking the player out of every key.
      values.emplace(key, std::numeric_limits<float>::quiet_NaN());
    } else {
      return "the value of \"" + key + "\" is not a text or a number";
    }
  }
  return std::nullopt;
}

std::chrono::system_clock::time_point Now() {
  engine::Host* host = engine::Host::TryCurrent();
  return host != nullptr ? host->clock().UtcNow() : std::chrono::system_clock::now();
}

// The names of the entries of `folder` that start with `prefix`.
std::vector<std::string> NamesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix))
      names.push_back(std::move(name));
  }
  return names;
}

// Renames `from` to `to` unless `to` is there already (false then).
bool RenameIfFree(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno == EEXIST)
    return false;
  if (errno != EINVAL && errno != ENOSYS)
    FailErrno("cannot move aside", from);
  // A file system that cannot refuse to replace: a second name first, which never replaces.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST)
      return false;
    FailErrno("cannot move aside", from);
  }
  if (::unlink(from.c_str()) != 0)
    FailErrno("cannot move aside", from);
  return true;
}

// Moves a damaged file out of the way under a name of its own, and removes the oldest of the
// copies moved aside before beyond the bound; gives the new name.
fs::path MoveAside(const fs::path& file, const std::string& folder) {
  const std::string base = file.filename().string() + ".corrupt-";
  for (int tries = 0;; ++tries) {
    const std::vector<std::string> taken = NamesStartingWith(folder, base);
    const SetAsidePlan plan = PlanSetAside(base, Now(), taken);
    const fs::path aside = fs::path(folder) / plan.name;
    if (!RenameIfFree(file, aside)) {
      if (tries == 100)
        FailErrno("cannot move aside", file);
      continue;
    }
    for (const std::string& old : plan.surplus) {
      const fs::path path = fs::path(folder) / old;
      if (::unlink(path.c_str()) == 0) {
        engine::Debug::Log(fmt::format(
            "the damaged preference file {} moved aside before was removed: only the newest {} "
            "are kept",
            path.string(), kKeptSetAsides));
      }
    }
    return aside;
  }
}

}  // namespace

void PreferenceStore::Load() {
  Files files = FilesOf(file_);
  target_ = std::move(files.target);
  const fs::path folder = FolderOf(target_);
  folder_ = folder.string();
  backup_ = std::move(files.backup);
  temporaryStem_ = (folder / TemporaryPrefix(target_)).string() + fmt::format("-{}-", ::getpid());
  Inspect(target_);  // before anything is made beside it
  lock_ = std::make_unique<Lock>(target_, files.lock);
  RemoveStaleTemporaries();
  const std::optional<std::string> text = ReadStoreFile(target_);
  std::optional<std::string> fault;
  if (text) {
    fault = ParseStore(*text, values_);
    if (!fault)
      return;
    values_.clear();
  }
  const fs::path backup = BackupFile();
  const std::optional<std::string> backupText = ReadStoreFile(backup);
  const std::string named = "the preference file " + target_.string();
  if (!backupText) {
    if (!text)
      return;  // first run
    throw StorageError(named + " is corrupt: " + *fault + "; there is no backup " +
                       backup.string());
  }
  if (std::optional<std::string> backupFault = ParseStore(*backupText, values_)) {
    values_.clear();
    throw StorageError(named + (text ? " is corrupt: " + *fault : " is missing") + "; its backup " +
                       backup.string() + " is corrupt too: " + *backupFault);
  }
  if (text) {
    const fs::path aside = MoveAside(target_, folder_);
    engine::Debug::LogWarning(named + " is corrupt (" + *fault + "): it was moved to " +
                              aside.string() + ", and its backup " + backup.string() +
                              " was read in its place");
  } else {
    engine::Debug::LogWarning(named + " is missing: its backup " + backup.string() +
                              " was read in its place");
  }
  // The next flush writes the file again.
  dirty_ = true;
}

void PreferenceStore::RemoveStaleTemporaries() const {
  const std::string prefix = TemporaryPrefix(target_) + "-";
  for (const std::string& name : NamesStartingWith(folder_, prefix)) {
    const std::optional<pid_t> maker = TemporaryMaker(std::string_view(name).substr(prefix.size()));
    // Only what a flush of this store made and left behind: a name of its own form, from this
    // process or from one that has ended. Anything else that looks alike is someone else's.
    if (!maker || (*maker != ::getpid() && (::kill(*maker, 0) == 0 || errno != ESRCH)))
      continue;
    const fs::path path = fs::path(folder_) / name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
      ::unlink(path.c_str());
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
std::string PreferenceStore::ExchangeString(std::string_view key, std::string value) {
  auto it = values_.find(key);
  std::string* held = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
  if (held == nullptr) {
    Set(key, std::move(value));
    return {};
  }
  std::swap(*held, value);
  dirty_ = true;
  return value;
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

void PreferenceStore::Serialize(std::string& out) const {
  // The compact JSON object of the keys in their order, written straight into one buffer made
  // large enough first (the saved records' texts are most of it, and few need escapes).
  std::size_t size = 2;
  // No key or text is written shorter than it is, nor without its quotes, its colon and a comma
  // (the braces stand for the comma that the first key lacks, and one of their two bytes).
  std::uintmax_t least = 1;
  for (const auto& [key, value] : values_) {
    const auto* text = std::get_if<std::string>(&value);
    size += key.size() + 32 + (text != nullptr ? text->size() + text->size() / 8 : 0);
    least += key.size() + 4 + (text != nullptr ? text->size() + 2 : 1);
  }
  // A file the next start would refuse is never written, nor built when it is plainly too large.
  const auto refuse = [&](std::uintmax_t bytes, const char* how) {
    return StorageError(fmt::format(
        "the preference file {} is not saved: its keys would make a file of {}{} bytes, more "
        "than the {} a preference file may hold (the file on disk is kept as it was)",
        target_.string(), how, bytes, kMaxPreferenceFileSize));
  };
  if (least > kMaxPreferenceFileSize)
    throw refuse(least, "at least ");
  out.clear();
  out.reserve(size);
  out += '{';
  try {
    for (const auto& [key, value] : values_) {
      if (out.size() > 1)
        out += ',';
      serial::AppendJsonString(out, key);
      out += ':';
      if (const auto* text = std::get_if<std::string>(&value)) {
        serial::AppendJsonString(out, *text);
      } else if (const int* number = std::get_if<int>(&value)) {
        serial::AppendJsonNumber(out, std::int64_t{*number});
      } else {
        // Kept as the double it reads back as, as the JSON library keeps numbers.
        serial::AppendJsonNumber(out, static_cast<double>(std::get<float>(value)));
      }
    }
  } catch (const serial::JsonError& error) {
    throw StorageError("cannot write the preference file " + target_.string() + ": " +
                       error.what());
  }
  out += '}';
  if (out.size() > kMaxPreferenceFileSize)
    throw refuse(out.size(), "");
}

void PreferenceStore::KeepBackup() {
  // The file about to be replaced gets a second name; the backup is never written in place.
  WithUniqueName(temporaryStem_, linkName_, [&](const char* name) {
    return ::link(target_.c_str(), name) == 0 || errno != EEXIST;
  });
  struct stat info {};
  if (::lstat(linkName_.c_str(), &info) != 0) {
    // A file system without hard links: a copy of the file's bytes instead.
    const std::optional<std::string> text = ReadStoreFile(target_);
    if (!text)
      return;
    WriteTemporary(temporaryStem_, *text, std::nullopt, linkName_);
    Rename(linkName_.c_str(), backup_.c_str());
    return;
  }
  try {
    Rename(linkName_.c_str(), backup_.c_str());
  } catch (...) {
    ::unlink(linkName_.c_str());
    throw;
  }
}

void PreferenceStore::Flush() {
  struct stat info {};
  const bool exists = ::lstat(target_.c_str(), &info) == 0;
  if (!dirty_ && exists)
    return;
  Serialize(text_);
  // A replaced file keeps who may read it.
  WriteTemporary(
      temporaryStem_, text_,
      exists && S_ISREG(info.st_mode) ? std::optional<mode_t>(info.st_mode & 07777) : std::nullopt,
      temporaryName_);
  try {
    if (flushHook_)
      flushHook_(FlushStep::TemporaryWritten);
    if (exists && S_ISREG(info.st_mode))
      KeepBackup();
    if (flushHook_)
      flushHook_(FlushStep::BackupKept);
    Rename(temporaryName_.c_str(), target_.c_str());
  } catch (...) {
    // The old file was never touched; only the half-made temporary goes.
    ::unlink(temporaryName_.c_str());
    throw;
  }
  dirty_ = false;
  // The renames last across a power cut only once the folder is synced.
  FileHandle dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0 || ::fsync(dir.Get()) != 0)
    FailErrno("cannot sync the folder", folder_);
  if (flushHook_)
    flushHook_(FlushStep::Renamed);
}

}  // namespace zorrel::storage
