// Tables from the server: the blueprint-info service names the archive of the current version
// and its digest; the archive is kept in the persistent data folder while address and digest
// still match, downloaded (and checked against the digest) otherwise, and the requested tables
// are read out of it on the worker thread. Any failure reports the tables as failed, so the
// fallback source delivers them and the start-up goes on.
#pragma once

#include <cstdint>
#include <string>

// The container makes the loader from its registration below, so its dependencies are complete.
#include "core/logging/ILogService.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/IBlueprintLoader.h"
#include "data/cloud/BlueprintDownloader.h"
#include "data/cloud/BlueprintInfoData.h"
#include "data/cloud/FetchBlueprintInfo.h"
#include "data/records/IHandleLocalDataServices.h"
#include "platform/di/Inject.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"

namespace zorrel::archive {
class ZipArchive;
}

namespace zorrel::data {

class CloudBlueprintLoader : public IBlueprintLoader {
 public:
  using Inject = di::Inject<di::SignalBus, IHandleLocalDataServices, BlueprintConfig,
                            FetchBlueprintInfo, BlueprintDownloader, core::ILogService>;
  CloudBlueprintLoader(di::SignalBus& signalBus, IHandleLocalDataServices& handleLocalDataServices,
                       BlueprintConfig& blueprintConfig, FetchBlueprintInfo& fetchBlueprintInfo,
                       BlueprintDownloader& blueprintDownloader, core::ILogService& logService);

  // Caps on what the archive may put in memory: one table, and all requested tables together.
  std::uint64_t maxTableBytes = 16ull * 1024 * 1024;
  std::uint64_t maxTotalBytes = 64ull * 1024 * 1024;

  BlueprintSourceType BlueprintSource() const override { return BlueprintSourceType::Cloud; }
  async::Task<BlueprintLoadResult> LoadAllBlueprint(BlueprintNames dataPathList) override;
  // True when an archive was saved before for this address and the local file has this digest
  // (hexadecimal, either letter case).
  virtual async::Task<bool> IsCachedBlueprintUpToDate(std::string url, std::string hash);
  // Downloads to a temporary file beside the archive and puts it in the archive's place only
  // when its digest is `hash`; the saved info follows then. Otherwise the temporary file is
  // deleted, archive and info stay as they were, and the task fails.
  async::Task<> DownloadBlueprint(std::string blueprintDownloadLink, std::string hash,
                                  BlueprintInfoData info);
  // Reads the requested tables out of the archive on the worker thread.
  async::Task<BlueprintLoadResult> UnzipBlueprint(BlueprintNames dataPathList);

 private:
  di::SignalBus& signalBus;
  IHandleLocalDataServices& handleLocalDataServices;
  BlueprintConfig& blueprintConfig;
  FetchBlueprintInfo& fetchBlueprintInfo;
  BlueprintDownloader& blueprintDownloader;
  core::ILogService& logService;
};
ZORREL_REFLECT_CLASS(CloudBlueprintLoader, (reflect::Interfaces<IBlueprintLoader>))
ZORREL_INJECTABLE(CloudBlueprintLoader)

// The tables named in `names` out of a zip archive: an entry counts when its file name without
// extension is a requested name and its path ends with `fileType` (letter case ignored). Entry
// names are only compared, never used as paths. Throws when the archive is not a zip, an entry
// passes a cap or two entries carry one table.
BlueprintLoadResult ReadBlueprintArchive(const archive::ZipArchive& zip, BlueprintNames names,
                                         std::string_view fileType, std::uint64_t maxTableBytes,
                                         std::uint64_t maxTotalBytes);

}  // namespace zorrel::data
