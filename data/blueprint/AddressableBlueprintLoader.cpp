/*
 * Starts one asset load per table name, waits for them together and returns the texts along with
 * the names that failed. The LoadOne tasks share the one result in LoadAllBlueprint's coroutine
 * frame, so that frame must outlive them; awaiting WhenAll before co_return keeps it so.
 */
#include "data/blueprint/AddressableBlueprintLoader.h"

#include <exception>

#include "platform/assets/Addressables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Debug.h"

namespace zorrel::data {

async::Task<BlueprintLoadResult> AddressableBlueprintLoader::LoadAllBlueprint(
    BlueprintNames dataPathList) {
  BlueprintLoadResult result{.texts = std::map<std::string, std::string>{}, .failed = {}};
  std::vector<async::Task<>> loads;
  for (const std::string& name : dataPathList)
    loads.push_back(LoadOne(name, result));
  auto all = async::WhenAll(std::move(loads));
  co_await all;
  co_return result;
}

async::Task<> AddressableBlueprintLoader::LoadOne(std::string name, BlueprintLoadResult& result) {
  std::string failure;
  try {
    // AddressableBlueprintPath throws for a refused version; because the call is inside the try,
    // the name then goes into failed just as it does for a missing asset.
    const std::string key =
        blueprintConfig.AddressableBlueprintPath() + name + blueprintConfig.BlueprintFileType();
    auto handle = gameAssets.LoadAssetAsync<assets::TextAsset>(key, true, "");
    auto load = handle.Task();
    std::shared_ptr<assets::TextAsset> asset = co_await load;
    if (!asset)
      throw std::runtime_error("no text asset under " + key);
    result.texts->emplace(name, asset->text);
    gameAssets.ReleaseAsset(key);
    co_return;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  engine::Debug::LogError("[AddressableBlueprintLoader] Failed to load blueprint data from " +
                          name);
  engine::Debug::LogException(failure);
  result.failed.insert(name);
}

}  // namespace zorrel::data
