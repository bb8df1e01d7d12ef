/*
 * Checks a download address, fetches it to a file through the network layer and turns an
 * unsuccessful response into an exception; only a refused address is logged here, so callers must
 * report the other failures themselves.
 */
#include "data/cloud/BlueprintDownloader.h"

#include <filesystem>
#include <stdexcept>

#include "core/logging/ILogService.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequests.h"

namespace zorrel::data {

async::Task<> BlueprintDownloader::DownloadBlueprintAsync(std::string blueprintDownloadUrl,
                                                          std::string filePath,
                                                          Progress onDownloadProgress) {
  try {
    if (blueprintDownloadUrl.empty())
      throw std::invalid_argument("The blueprint download address is empty");
    net::RequireHttpsUrl(blueprintDownloadUrl);
  } catch (const std::exception& error) {
    if (logService != nullptr)
      logService->Exception(error);
    throw;
  }
  net::Network::Progress progress = nullptr;
  // Without a callback the network layer gets an empty function; wrapping an empty one would throw
  // std::bad_function_call at the first report.
  if (onDownloadProgress) {
    progress = [onDownloadProgress](std::uint64_t downloaded, std::uint64_t total) {
      onDownloadProgress(static_cast<std::int64_t>(downloaded), static_cast<std::int64_t>(total));
    };
  }
  const std::filesystem::path target(filePath);
  auto download = net::DownloadAsync(blueprintDownloadUrl, target, progress);
  net::HttpResponse response = co_await download;
  if (!response.Succeeded()) {
    // The address, without its query, stands in when the response carries no error text.
    throw std::runtime_error(
        "Blueprint download failed (" + std::string(net::ToString(response.result)) + "): " +
        (response.error.empty() ? net::WithoutQuery(blueprintDownloadUrl) : response.error));
  }
}

}  // namespace zorrel::data
