/*
 * Delivers tables from a downloaded zip archive and reports every requested name as failed when a
 * step throws a standard exception. LoadAllBlueprint gets the address and digest, asks
 * IsCachedBlueprintUpToDate about the local file, runs DownloadBlueprint if needed and then
 * UnzipBlueprint, which passes the opened archive to ReadBlueprintArchive. The steps share the
 * archive path from the configuration and the saved info record, which DownloadBlueprint writes
 * after the file is in place. Helpers signal trouble by throwing; LoadAllBlueprint turns that into
 * a result.
 */
#include "data/cloud/CloudBlueprintLoader.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "core/digest/MD5Utils.h"
#include "core/logging/ILogService.h"
#include "data/blueprint/AsciiCase.h"
#include "data/blueprint/BlueprintSignals.h"
#include "data/cloud/BlueprintDownloader.h"
#include "data/cloud/FetchBlueprintInfo.h"
#include "data/records/IHandleLocalDataServices.h"
#include "platform/archive/ZipArchive.h"
#include "platform/async/Threads.h"
#include "platform/di/SignalBus.h"
#include "platform/net/Url.h"

namespace zorrel::data {

namespace fs = std::filesystem;

namespace {

// A digest matches only when there is one: an empty text never does.
bool SameDigest(std::string_view local, std::string_view stated) {
  // Without the emptiness test, a digest that could not be computed and an answer that states none
  // would compare equal as two empty texts.
  return !local.empty() && EqualsIgnoringCase(local, stated);
}

BlueprintLoadResult AllFailed(BlueprintNames names) {
  return BlueprintLoadResult{.texts = std::nullopt, .failed = std::move(names)};
}

}  // namespace

BlueprintLoadResult ReadBlueprintArchive(const archive::ZipArchive& zip, BlueprintNames names,
                                         std::string_view fileType, std::uint64_t maxTableBytes,
                                         std::uint64_t maxTotalBytes) {
  // Pick the entries first, so two entries for one table are found whatever their order.
  std::vector<std::pair<std::string, const archive::ZipEntry*>> selected;
  // Matches stay in names during this pass; erasing them here would make a second entry for the
  // same table look unrequested and hide the duplicate.
  for (const archive::ZipEntry& entry : zip.Entries()) {
    if (entry.isDirectory || !EndsWithIgnoringCase(entry.name, fileType))
      continue;
    const std::size_t slash = entry.name.find_last_of('/');
    std::string_view fileName = entry.name;
    if (slash != std::string::npos)
      fileName.remove_prefix(slash + 1);
    // tables/Item.v2.csv gives the table Item.v2: only the last dot cuts, and without a dot npos
    // keeps the whole name. The lookup respects letter case, so item.csv does not serve Item.
    const std::size_t dot = fileName.find_last_of('.');
    std::string table(fileName.substr(0, dot));
    if (names.contains(table))
      selected.emplace_back(std::move(table), &entry);
  }
  BlueprintLoadResult result{.texts = std::map<std::string, std::string>{}, .failed = {}};
  std::uint64_t total = 0;
  for (auto& [table, entry] : selected) {
    if (result.texts->contains(table)) {
      throw std::invalid_argument("Archive " + zip.Label() + " holds the blueprint " + table +
                                  " twice (" + entry->name + ")");
    }
    // What is kept is the decoded text, which may be longer than the entry (UTF-16 tables grow
    // as UTF-8): it is counted, and checked before it is added, so the allowance never wraps.
    const std::uint64_t room = maxTotalBytes - total;
    const std::string passed = "Archive " + zip.Label() + ": the blueprints pass the cap of " +
                               std::to_string(maxTotalBytes) + " bytes at " + entry->name;
    if (entry->size > room)
      throw std::length_error(passed);
    // With caps of 16 and 64 MiB and 60 MiB already kept, room is 4 MiB: a 5 MiB entry is refused
    // above unread, and this read gets a cap of 4 MiB, not 16.
    std::string text = zip.ReadText(entry->name, std::min(maxTableBytes, room));
    if (text.size() > room)
      throw std::length_error(passed);
    total += text.size();
    result.texts->emplace(table, std::move(text));
    names.erase(table);
  }
  result.failed = std::move(names);
  return result;
}

CloudBlueprintLoader::CloudBlueprintLoader(di::SignalBus& signalBus,
                                           IHandleLocalDataServices& handleLocalDataServices,
                                           BlueprintConfig& blueprintConfig,
                                           FetchBlueprintInfo& fetchBlueprintInfo,
                                           BlueprintDownloader& blueprintDownloader,
                                           core::ILogService& logService)
    : signalBus(signalBus),
      handleLocalDataServices(handleLocalDataServices),
      blueprintConfig(blueprintConfig),
      fetchBlueprintInfo(fetchBlueprintInfo),
      blueprintDownloader(blueprintDownloader),
      logService(logService) {}

async::Task<BlueprintLoadResult> CloudBlueprintLoader::LoadAllBlueprint(
    BlueprintNames dataPathList) {
  std::string failure;
  try {
    // Refuses a version that cannot go into an address or a file name.
    const std::string fetchUri = blueprintConfig.FetchBlueprintUri();
    const std::string zipPath = blueprintConfig.BlueprintZipFilepath();
    std::shared_ptr<BlueprintInfoData> info =
        co_await fetchBlueprintInfo.GetBlueprintInfo(fetchUri);
    // The record can be null after a JSON null answer, and its address is empty when the answer
    // had none or the saved record was never filled.
    if (!info || info->Url.empty())
      throw std::runtime_error("no blueprint archive address is known yet");
    const bool upToDate = co_await IsCachedBlueprintUpToDate(info->Url, info->Hash);
    if (!upToDate)
      co_await DownloadBlueprint(info->Url, info->Hash, *info);
    if (!fs::exists(zipPath)) {
      logService.Warning("[BlueprintReader] " + zipPath + " is not exists!!!");
      co_return AllFailed(std::move(dataPathList));
    }
    // The list is copied, not moved, because the failure path below still needs all the names if
    // unzipping throws.
    co_return co_await UnzipBlueprint(dataPathList);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  logService.Error(
      "[CloudBlueprintLoader] Cloud blueprints are not available, loading from the "
      "fallback: " +
      failure);
  co_return AllFailed(std::move(dataPathList));
}

async::Task<bool> CloudBlueprintLoader::IsCachedBlueprintUpToDate(std::string url,
                                                                  std::string hash) {
  std::shared_ptr<BlueprintInfoData> saved =
      co_await handleLocalDataServices.Load<BlueprintInfoData>();
  // The saved digest plays no part: the stated one is compared with the file itself further down,
  // so a new digest under an unchanged address also leads to a download.
  if (!saved || saved->IsEmpty() || saved->Url != url)
    co_return false;
  const std::string zipPath = blueprintConfig.BlueprintZipFilepath();
  if (!fs::exists(zipPath))
    co_return false;
  co_return SameDigest(core::MD5Utils::GetMD5HashFromFile(zipPath), hash);
}

async::Task<> CloudBlueprintLoader::DownloadBlueprint(std::string blueprintDownloadLink,
                                                      std::string hash, BlueprintInfoData info) {
  const std::string zipPath = blueprintConfig.BlueprintZipFilepath();
  // The part file is a sibling of the archive, so the rename below stays within one folder and the
  // earlier archive remains in place until then.
  const std::string partPath = zipPath + ".download";
  fs::create_directories(fs::path(zipPath).parent_path());
  // One signal, fired again as the bytes arrive; it lives in this frame, which outlasts the
  // download.
  LoadBlueprintDataProgressSignal progress(0.0f);
  signalBus.Fire(progress);
  BlueprintDownloader::Progress onProgress = [this, &progress](std::int64_t downloaded,
                                                               std::int64_t length) {
    // A zero or unknown length would make the division meaningless; with 3 of 4 bytes received the
    // signal gets 75.
    if (length <= 0)
      return;
    progress.SetPercent(static_cast<float>(downloaded) / static_cast<float>(length) * 100);
    signalBus.Fire(progress);
  };
  std::string failure;
  try {
    co_await blueprintDownloader.DownloadBlueprintAsync(blueprintDownloadLink, partPath,
                                                        onProgress);
    const std::string digest = core::MD5Utils::GetMD5HashFromFile(partPath);
    // An info record without a digest always fails here, so its archive is never put in place.
    if (!SameDigest(digest, hash)) {
      failure = "the downloaded archive from " + net::WithoutQuery(blueprintDownloadLink) +
                " has digest " + (digest.empty() ? "(unreadable)" : digest) + ", not the stated " +
                (hash.empty() ? "(none)" : hash);
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    std::error_code ignored;
    // The error_code form does not throw, so a part file that was never created cannot replace the
    // real failure message.
    fs::remove(partPath, ignored);
    throw std::runtime_error("[CloudBlueprintLoader] " + failure);
  }
  // If the rename throws, the save is skipped and the saved record keeps describing the earlier
  // archive.
  fs::rename(partPath, zipPath);
  co_await handleLocalDataServices.Save(std::make_shared<BlueprintInfoData>(std::move(info)), true);
}

async::Task<BlueprintLoadResult> CloudBlueprintLoader::UnzipBlueprint(BlueprintNames dataPathList) {
  // The worker reads only these copies and the archive; nothing of the game is touched there.
  const std::string path = blueprintConfig.BlueprintZipFilepath();
  const std::string fileType = blueprintConfig.BlueprintFileType();
  const std::uint64_t tableCap = maxTableBytes;
  const std::uint64_t totalCap = maxTotalBytes;
  std::optional<BlueprintLoadResult> result;
  // co_await is not allowed inside a catch handler, so the exception is carried in this pointer
  // across the switch back to the main thread.
  std::exception_ptr failure;
  co_await async::SwitchToWorkerThread();
  try {
    const archive::ZipArchive zip = archive::ZipArchive::Open(path);
    result = ReadBlueprintArchive(zip, std::move(dataPathList), fileType, tableCap, totalCap);
  } catch (...) {
    failure = std::current_exception();
  }
  // Runs after success and failure alike, so the rethrow and the caller's error logging happen on
  // the main thread.
  co_await async::SwitchToMainThread();
  if (failure)
    std::rethrow_exception(failure);
  co_return std::move(*result);
}

}  // namespace zorrel::data
