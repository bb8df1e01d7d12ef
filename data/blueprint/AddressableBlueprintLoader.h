// Tables from the addressable asset library, one text asset per table under the version's
// prefix ("v1.0.0/Levels.csv").
#pragma once

// The container makes the loader from its registration below, so its dependencies are complete.
#include "core/assets/IGameAssets.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/IBlueprintLoader.h"
#include "platform/di/Inject.h"
#include "platform/di/Injectable.h"

namespace zorrel::data {

class AddressableBlueprintLoader final : public IBlueprintLoader {
 public:
  using Inject = di::Inject<core::IGameAssets, BlueprintConfig>;
  AddressableBlueprintLoader(core::IGameAssets& gameAssets, BlueprintConfig& blueprintConfig)
      : gameAssets(gameAssets), blueprintConfig(blueprintConfig) {}

  BlueprintSourceType BlueprintSource() const override { return BlueprintSourceType::Addressable; }
  // Loads every table at once; a table whose asset fails to load is reported as failed.
  async::Task<BlueprintLoadResult> LoadAllBlueprint(BlueprintNames dataPathList) override;

 private:
  async::Task<> LoadOne(std::string name, BlueprintLoadResult& result);

  core::IGameAssets& gameAssets;
  BlueprintConfig& blueprintConfig;
};
ZORREL_REFLECT_CLASS(AddressableBlueprintLoader, (reflect::Interfaces<IBlueprintLoader>))
ZORREL_INJECTABLE(AddressableBlueprintLoader)

}  // namespace zorrel::data
