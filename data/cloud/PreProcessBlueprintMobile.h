// Copies the table archive shipped with the game (for version 1.0) from the packaged streaming
// assets into the persistent data folder, where the cloud source looks for it. Nothing in the
// game starts the copy; the blueprint installer only makes the service.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"

namespace zorrel::data {

class PreProcessBlueprintMobile {
 public:
  static constexpr std::string_view FileName = "Blueprints_v1.0.zip";

  async::Task<> LoadStreamAsset();
  // The packaged streaming asset's bytes (below the data folder's StreamingAssets); the file
  // name must be a plain name. Fails when it cannot be read.
  async::Task<std::vector<std::uint8_t>> LoadStreamingAssetMobile(std::string fileName);
  async::Task<std::vector<std::uint8_t>> LoadStreamingAssetFromWindow(std::string filename);
  // Writes the bytes to the persistent data folder under the plain name (replacing the file).
  async::Task<> MoveBlueprintToDevice(std::string fileName, std::vector<std::uint8_t> data);
};

}  // namespace zorrel::data
