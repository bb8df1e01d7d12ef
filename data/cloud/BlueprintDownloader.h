// Downloads the archive of cloud tables to a file, reporting the bytes as they arrive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Inject.h"

namespace zorrel::core {
class ILogService;
}

namespace zorrel::data {

class BlueprintDownloader {
 public:
  using Progress = std::function<void(std::int64_t downloaded, std::int64_t length)>;

  core::ILogService* logService = nullptr;
  using InjectMembers = di::Members<&BlueprintDownloader::logService>;

  virtual ~BlueprintDownloader() = default;

  // Completes once the whole file is at `filePath` (replacing it). An address that is not an
  // absolute https address is logged and fails the task; so does a failed or cut download,
  // which leaves an earlier file as it was.
  virtual async::Task<> DownloadBlueprintAsync(std::string blueprintDownloadUrl,
                                               std::string filePath, Progress onDownloadProgress);
};

}  // namespace zorrel::data
