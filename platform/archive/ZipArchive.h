// A zip archive opened for reading: the downloaded blueprint tables arrive as one. Entry names are
// checked when the archive is opened, so an entry that would land outside its folder ("../x",
// "/etc/x", "C:\x") makes the whole archive unreadable instead of being skipped quietly. Reads
// stop at a size cap, so a lying header or a zip bomb cannot exhaust memory.
//
// One archive is used by one thread at a time (the unzip step runs on a worker, alone).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace zorrel::archive {

struct ZipEntry {
  std::string name;  // path inside the archive, '/' separated
  std::uint64_t size = 0;
  std::uint64_t compressedSize = 0;
  bool isDirectory = false;
};

class ZipArchive {
 public:
  // The default cap of one entry read into memory.
  static constexpr std::uint64_t kDefaultEntryCap = 64ull * 1024 * 1024;
  // The default cap of everything one extraction writes.
  static constexpr std::uint64_t kDefaultTotalCap = 256ull * 1024 * 1024;

  // Throw ArchiveError naming the archive and the reason (missing, not a zip, an unsafe entry).
  static ZipArchive Open(const std::filesystem::path& path);
  static ZipArchive FromBytes(std::vector<std::uint8_t> bytes, std::string label = "<memory>");

  ZipArchive(ZipArchive&&) noexcept;
  ZipArchive& operator=(ZipArchive&&) noexcept;
  ~ZipArchive();

  const std::vector<ZipEntry>& Entries() const { return entries_; }
  // Index into Entries() of the entry with exactly this name.
  std::optional<std::size_t> Find(std::string_view name) const;

  // The entry's bytes; throws ArchiveError when it is missing, a folder, larger than `maxBytes`
  // (by its header or by what it really inflates to) or damaged (bad checksum).
  std::vector<std::uint8_t> Read(std::string_view name,
                                 std::uint64_t maxBytes = kDefaultEntryCap) const;
  // The entry as UTF-8 text, its byte-order mark read as DecodeText does (TextEncoding.h).
  std::string ReadText(std::string_view name, std::uint64_t maxBytes = kDefaultEntryCap) const;

  // Writes every entry under `folder` (created as needed), each file capped like Read and all of
  // them together at `maxTotalBytes`. Every failure is an ArchiveError (a cap passed, an entry
  // under a file entry, a file in the way, a write that fails) and leaves `folder` as it was:
  // the entries are written to a fresh folder beside it first and moved in once all are there.
  void ExtractTo(const std::filesystem::path& folder,
                 std::uint64_t maxEntryBytes = kDefaultEntryCap,
                 std::uint64_t maxTotalBytes = kDefaultTotalCap) const;

  const std::string& Label() const { return label_; }

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  ZipArchive(zip* archive, std::string label);
  std::vector<std::uint8_t> ReadIndex(std::size_t index, std::uint64_t maxBytes) const;

  std::unique_ptr<zip, Closer> zip_;
  std::string label_;
  std::vector<ZipEntry> entries_;
};

// Whether an entry name stays inside the folder it is extracted to: relative, no ".." part, no
// drive letter, no backslash tricks.
bool IsSafeEntryName(std::string_view name);

}  // namespace zorrel::archive
