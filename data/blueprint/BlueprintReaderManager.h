// Loads every blueprint table of the game once, at start-up: finds the table classes, asks each
// configured source for their CSV texts, retries what failed once from the fallback source, then
// has every table read its text. The master data manager starts it beside the saved records.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/blueprint/BlueprintSignals.h"
#include "data/blueprint/IBlueprintLoader.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"

namespace zorrel::di {
class Container;
class SignalBus;
}  // namespace zorrel::di
namespace zorrel::core {
class ILogService;
}

namespace zorrel::data {

class BlueprintConfig;
class IGenericBlueprintReader;

class BlueprintReaderManager {
 public:
  using Inject = di::Inject<di::SignalBus, core::ILogService, BlueprintConfig,
                            di::All<IBlueprintLoader>, di::Container>;
  // Two loaders of one source are a wiring error (std::invalid_argument).
  BlueprintReaderManager(di::SignalBus& signalBus, core::ILogService& logService,
                         BlueprintConfig& blueprintConfig, std::vector<IBlueprintLoader*> loaders,
                         di::Container& diContainer);
  virtual ~BlueprintReaderManager() = default;

  // Loads and reads every table. Completes normally also when tables failed (they are logged);
  // fails only when loading from the sources fails as a whole (a name delivered twice).
  virtual async::Task<> LoadBlueprint();

  // Table name to CSV text, after one retry of the failed names from the fallback source.
  async::Task<std::map<std::string, std::string>> LoadAllBlueprintFromSources();
  async::Task<> ReadAllBlueprint(const std::map<std::string, std::string>& listRawBlueprints);
  // Never fails: a table that cannot be read is logged and left as it is.
  async::Task<> ReadBlueprint(IGenericBlueprintReader& blueprintReader, std::string rawCsv);
  // The loader of `type`; null with a warning when none is bound.
  IBlueprintLoader* TryGetLoader(BlueprintSourceType type);

  const std::vector<IGenericBlueprintReader*>& BlueprintReaders() const { return blueprintReaders; }
  const ReadBlueprintProgressSignal& ReadProgress() const { return readBlueprintProgressSignal; }

 protected:
  // For stand-ins in tests that replace LoadBlueprint and use nothing else.
  BlueprintReaderManager() = default;

 private:
  di::SignalBus* signalBus = nullptr;
  core::ILogService* logService = nullptr;
  BlueprintConfig* blueprintConfig = nullptr;
  di::Container* diContainer = nullptr;
  std::map<BlueprintSourceType, IBlueprintLoader*> blueprintLoaders;
  std::vector<IGenericBlueprintReader*> blueprintReaders;
  ReadBlueprintProgressSignal readBlueprintProgressSignal;
};

}  // namespace zorrel::data
