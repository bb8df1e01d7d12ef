/*
 * Turns a libzip handle into a checked list of entries and reads or unpacks them. Open and
 * FromBytes differ only in how they obtain the handle; both finish in the private constructor,
 * which fills entries_ once in libzip's own order. That order is shared state: a position in
 * entries_ is also the index passed to libzip, so the list must not be sorted or filtered. Read
 * and ExtractTo both go through ReadIndex, where the size limits and damage checks sit, and
 * failures found on the way are thrown as ArchiveError.
 */
#include "platform/archive/ZipArchive.h"

#include <zip.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#include "platform/archive/ArchiveError.h"
#include "platform/archive/TextEncoding.h"

namespace zorrel::archive {
namespace {

// Turns the plain code zip_open reports into text. The message is copied into a std::string before
// zip_error_fini, because the error object may own the characters.
std::string LibzipMessage(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string message = zip_error_strerror(&error);
  zip_error_fini(&error);
  return message;
}

std::string Quoted(std::string_view text) {
  // Built by appending: GCC 12 warns falsely about "'" + std::string at -O2 (-Wrestrict).
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append("'").append(text).append("'");
  return quoted;
}

}  // namespace

// zip_discard closes the handle without trying to write anything back, and unlike zip_close it
// cannot fail, which suits a deleter.
void ZipArchive::Closer::operator()(zip* archive) const {
  zip_discard(archive);
}

bool IsSafeEntryName(std::string_view name) {
  if (name.empty())
    return false;
  if (name.front() == '/' || name.front() == '\\')
    return false;
  if (name.size() >= 2 && name[1] == ':')
    return false;  // "C:..." on the desktop builds
  // Checks the parts between separators one by one, taking both '/' and '\\' as separators.
  // "a/../b" splits into "a", "..", "b" and is refused, while "a..b" is a single part and passes.
  std::size_t start = 0;
  // The bound is <= so that the empty part after a trailing separator is handled too: for "a/" the
  // last round has start 2 and looks at an empty part, then start becomes 3 and the loop ends.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos)
      end = name.size();
    if (name.substr(start, end - start) == "..")
      return false;
    start = end + 1;
  }
  return true;
}

// zip_ takes ownership before the body runs, so a throw below still closes the handle through
// Closer.
ZipArchive::ZipArchive(zip* archive, std::string label) : zip_(archive), label_(std::move(label)) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  entries_.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_NAME) == 0) {
      throw ArchiveError("zip " + Quoted(label_) + ": cannot read entry " + std::to_string(i) +
                         ": " + zip_strerror(archive));
    }
    // Copied at once, since the characters belong to libzip.
    std::string name = stat.name;
    if (!IsSafeEntryName(name)) {
      throw ArchiveError("zip " + Quoted(label_) + ": entry " + Quoted(name) +
                         " points outside its folder");
    }
    ZipEntry entry;
    // The zip format marks a folder only by the trailing slash of its name. back() is valid here
    // because the check above has refused empty names.
    entry.isDirectory = name.back() == '/';
    // libzip sets a bit in `valid` for each field it could fill in. A size that is not known is
    // kept as 0, and ReadIndex then refuses the entry if it yields any bytes.
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
    entry.name = std::move(name);
    entries_.push_back(std::move(entry));
  }
}

// A moved-from archive has a null handle, so the handle is closed once, by the object that
// received it. Such an archive must not be read from.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

ZipArchive ZipArchive::Open(const std::filesystem::path& path) {
  int code = 0;
  // ZIP_CHECKCONS makes libzip run additional consistency checks on the archive and fail to open
  // it when they do not hold.
  zip* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    throw ArchiveError("zip " + Quoted(path.string()) + ": " + LibzipMessage(code));
  }
  return ZipArchive(archive, path.string());  // its member closes it if reading the entries fails
}

ZipArchive ZipArchive::FromBytes(std::vector<std::uint8_t> bytes, std::string label) {
  // libzip reads from the buffer for as long as the archive is open, so the archive owns a copy
  // through the source (freed with it).
  void* copy = nullptr;
  // malloc rather than new, because libzip releases the buffer with free. An empty input keeps a
  // null pointer with length 0.
  if (!bytes.empty()) {
    copy = std::malloc(bytes.size());
    if (copy == nullptr)
      throw ArchiveError("zip " + Quoted(label) + ": out of memory");
    std::memcpy(copy, bytes.data(), bytes.size());
  }
  zip_error_t error;
  zip_error_init(&error);
  // The 1 hands the buffer to the source, which frees it from then on. Only when creation fails
  // does the buffer still belong to this function.
  zip_source_t* source = zip_source_buffer_create(copy, bytes.size(), 1, &error);
  if (source == nullptr) {
    std::free(copy);
    std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ArchiveError("zip " + Quoted(label) + ": " + message);
  }
  zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) {
    // zip_open_from_source takes over the source only on success. Freeing the source here frees
    // the copied bytes as well, so `copy` must not be freed again.
    zip_source_free(source);
    std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ArchiveError("zip " + Quoted(label) + ": " + message);
  }
  zip_error_fini(&error);
  return ZipArchive(archive, std::move(label));
}

// A linear search that compares names exactly, including case and a folder's trailing slash:
// "icons" does not find "icons/".
std::optional<std::size_t> ZipArchive::Find(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name)
      return i;
  }
  return std::nullopt;
}

std::vector<std::uint8_t> ZipArchive::Read(std::string_view name, std::uint64_t maxBytes) const {
  const auto index = Find(name);
  if (!index) {
    throw ArchiveError("zip " + Quoted(label_) + ": no entry " + Quoted(name));
  }
  return ReadIndex(*index, maxBytes);
}

std::string ZipArchive::ReadText(std::string_view name, std::uint64_t maxBytes) const {
  return DecodeText(Read(name, maxBytes));
}

// `index` must be below entries_.size() and is not checked; Read takes it from Find and ExtractTo
// from its own walk over entries_.
std::vector<std::uint8_t> ZipArchive::ReadIndex(std::size_t index, std::uint64_t maxBytes) const {
  const ZipEntry& entry = entries_[index];
  const std::string where = "zip " + Quoted(label_) + ": entry " + Quoted(entry.name);
  if (entry.isDirectory)
    throw ArchiveError(where + " is a folder");
  // Tested before the buffer is allocated, so a huge stated size costs no memory.
  if (entry.size > maxBytes) {
    throw ArchiveError(where + " holds " + std::to_string(entry.size) +
                       " bytes, more than the cap of " + std::to_string(maxBytes));
  }
  zip_file_t* file = zip_fopen_index(zip_.get(), index, 0);
  if (file == nullptr)
    throw ArchiveError(where + ": " + zip_strerror(zip_.get()));
  // Sized from the header. An empty entry gives an empty buffer, so the loop goes straight to
  // `extra` and expects the end of the data there.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entry.size));
  std::size_t filled = 0;
  std::uint8_t extra[4096];
  std::string failure;
  for (;;) {
    // Read past the stated size on purpose: an entry that inflates to more than its header says
    // is refused rather than trusted.
    const bool inBuffer = filled < bytes.size();
    // With a stated size of 10, reads fill the 10 bytes and the next one goes to `extra`: 0 means
    // the entry ends where it should, more means it is too long. Reading up to that 0 also lets
    // libzip compare the checksum.
    void* target = inBuffer ? static_cast<void*>(bytes.data() + filled) : extra;
    const zip_uint64_t room = inBuffer ? bytes.size() - filled : sizeof extra;
    const zip_int64_t read = zip_fread(file, target, room);
    if (read < 0) {
      failure = where + " is damaged: " + zip_file_strerror(file);
      break;
    }
    if (read == 0)
      break;
    if (!inBuffer) {
      failure = where + " inflates to more than the " + std::to_string(entry.size) +
                " bytes its header states";
      break;
    }
    filled += static_cast<std::size_t>(read);
  }
  // The loop records a failure instead of throwing, so that the file is closed on each path before
  // the exception leaves.
  zip_fclose(file);
  if (!failure.empty())
    throw ArchiveError(failure);
  if (filled != bytes.size()) {
    throw ArchiveError(where + " ends after " + std::to_string(filled) + " of " +
                       std::to_string(bytes.size()) + " bytes");
  }
  return bytes;
}

void ZipArchive::ExtractTo(const std::filesystem::path& folder, std::uint64_t maxEntryBytes,
                           std::uint64_t maxTotalBytes) const {
  namespace fs = std::filesystem;
  const std::string where = "zip " + Quoted(label_) + ": extracting to " + Quoted(folder.string());
  // What the archive makes, checked before anything is written: folders (stated or implied by a
  // file's path) and files, none of them both, and the stated sizes within the total cap.
  std::set<fs::path> folders;
  std::map<fs::path, std::size_t> files;  // the last entry of a name wins, as when overwritten
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const ZipEntry& entry = entries_[i];
    // Names were checked at open; the path is built from the folder, never replacing it.
    fs::path relative = fs::path(entry.name).relative_path().lexically_normal();
    // A folder name such as "icons/" normalises with an empty last part; its parent path, "icons",
    // is the form used as a key in both containers.
    if (relative.has_filename() == false)
      relative = relative.parent_path();
    if (relative.empty() || relative == ".")
      continue;
    // Adds each parent up to the top: the file "a/b/c.txt" gives "a/b" and "a", even when the
    // archive has no entries for them.
    for (fs::path up = entry.isDirectory ? relative : relative.parent_path(); !up.empty();
         up = up.parent_path()) {
      folders.insert(up);
    }
    if (entry.isDirectory)
      continue;
    // Written as a subtraction so the sum cannot overflow; total never exceeds the cap, so the
    // difference cannot wrap. With a cap of 100 and 70 counted, an entry of 40 is more than the 30
    // left and is refused.
    if (entry.size > maxTotalBytes - total) {
      throw ArchiveError(where + ": the entries pass the total cap of " +
                         std::to_string(maxTotalBytes) + " bytes at " + Quoted(entry.name));
    }
    total += entry.size;
    files[relative] = i;
  }
  for (const auto& [relative, index] : files) {
    if (folders.contains(relative)) {
      throw ArchiveError(where + ": entry " + Quoted(entries_[index].name) +
                         " is a file and also holds other entries");
    }
  }
  std::error_code error;
  for (const fs::path& relative : folders) {
    // symlink_status does not follow links, so a link standing where a folder belongs is refused
    // even if it points to a folder. A path that does not exist yet passes.
    const fs::file_status status = fs::symlink_status(folder / relative, error);
    if (fs::exists(status) && !fs::is_directory(status))
      throw ArchiveError(where + ": " + Quoted((folder / relative).string()) + " is not a folder");
  }
  for (const auto& [relative, index] : files) {
    const fs::file_status status = fs::symlink_status(folder / relative, error);
    if (fs::exists(status) && !fs::is_regular_file(status))
      throw ArchiveError(where + ": " + Quoted((folder / relative).string()) + " is not a file");
  }

  // Everything is written beside the folder first, so a failure leaves no part of the archive.
  static std::atomic<unsigned> serial{0};
  // The process id and the serial keep parallel extractions apart. Staging beside the target lets
  // the renames below move entries instead of copying them.
  const fs::path staging =
      folder.parent_path() / (folder.filename().string() + ".extracting-" +
                              std::to_string(::getpid()) + "-" + std::to_string(serial++));
  try {
    if (!folder.parent_path().empty())
      fs::create_directories(folder.parent_path());
    fs::remove_all(staging);
    fs::create_directory(staging);
    for (const fs::path& relative : folders)
      fs::create_directories(staging / relative);
    for (const auto& [relative, index] : files) {
      const std::vector<std::uint8_t> bytes = ReadIndex(index, maxEntryBytes);
      const fs::path target = staging / relative;
      std::ofstream out(target, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      // Closed before the test, because closing flushes the buffer and a write error may show only
      // then.
      out.close();
      if (!out)
        throw ArchiveError(where + ": cannot write " + Quoted(target.string()));
    }
    // With no folder in the way, a single rename puts everything in place.
    if (!fs::exists(folder)) {
      fs::rename(staging, folder);
      return;
    }
    // An existing folder is merged into: files of the same name are replaced and others stay. The
    // folders must exist before files are renamed into them.
    for (const fs::path& relative : folders)
      fs::create_directories(folder / relative);
    for (const auto& [relative, index] : files)
      fs::rename(staging / relative, folder / relative);
    fs::remove_all(staging);
  } catch (const ArchiveError&) {
    // The overload with an error code does not throw on a filesystem error, so the first failure
    // is the one reported.
    fs::remove_all(staging, error);
    throw;
  } catch (const std::exception& failure) {
    fs::remove_all(staging, error);
    // Filesystem and other standard exceptions are rewrapped here, so that callers get an
    // ArchiveError that names the archive and the target.
    throw ArchiveError(where + ": " + failure.what());
  }
}

}  // namespace zorrel::archive
