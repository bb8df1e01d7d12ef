// Tables packaged with the game, under Resources/BlueprintData/ (one CSV file per table).
#pragma once

// The container makes the loader from its registration below, so its dependencies are complete.
#include "core/logging/ILogService.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/IBlueprintLoader.h"
#include "platform/di/Inject.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"

namespace zorrel::data {

class ResourceBlueprintLoader final : public IBlueprintLoader {
 public:
  using Inject = di::Inject<di::SignalBus, BlueprintConfig, core::ILogService>;
  ResourceBlueprintLoader(di::SignalBus& signalBus, BlueprintConfig& blueprintConfig,
                          core::ILogService& logService);

  BlueprintSourceType BlueprintSource() const override { return BlueprintSourceType::Resource; }
  // Completes at once.
  async::Task<BlueprintLoadResult> LoadAllBlueprint(BlueprintNames dataPathList) override;

  // The packaged text at `path` below the run's Resources folder (the table file's extension
  // added); none when there is no such file, it is not a file (a folder in its place), it cannot
  // be read or the path would leave the folder. `failure` then gets the file and why.
  static std::optional<std::string> LoadTextResource(std::string_view path,
                                                     std::string_view extension,
                                                     std::string* failure = nullptr);

 private:
  di::SignalBus& signalBus;
  BlueprintConfig& blueprintConfig;
  core::ILogService& logService;
};
ZORREL_REFLECT_CLASS(ResourceBlueprintLoader, (reflect::Interfaces<IBlueprintLoader>))
ZORREL_INJECTABLE(ResourceBlueprintLoader)

}  // namespace zorrel::data
