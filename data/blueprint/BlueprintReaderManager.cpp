/*
 * Loads the blueprint tables in two phases: first the texts are fetched from their sources, then
 * each text is parsed into its table object. LoadBlueprint runs both in order, because the fetch
 * phase fills blueprintReaders, which the parse phase walks again. A table's DataPath ties the
 * phases together: it is the name asked of a loader and the key of the text that comes back. A
 * table that fails to parse is logged and the others go on, with progress reported through the
 * signal bus.
 */
#include "data/blueprint/BlueprintReaderManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

#include "core/logging/ILogService.h"
#include "core/reflection/TypeExtension.h"
#include "data/blueprint/BlueprintConfig.h"
#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/async/WhenAll.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Host.h"

namespace zorrel::data {

namespace {

// Real seconds on the run's clock, so a replay on a fake clock logs the same durations.
class Stopwatch {
 public:
  // Seconds since the start, written like 0.1234567.
  std::string Elapsed() const { return fmt::format("{}", Now() - start_); }

 private:
  static double Now() { return engine::Host::Current().clock().RealtimeSinceStartup(); }

  double start_ = Now();
};

// Null when the registry does not know the table's type. The name helpers then fall back to the
// typeid name, and AttributeOf treats the table as having no attribute.
const reflect::TypeInfo* TypeOfTable(const IGenericBlueprintReader& table) {
  return reflect::Registry::Find(typeid(table));
}

std::string ShortName(const IGenericBlueprintReader& table) {
  const reflect::TypeInfo* type = TypeOfTable(table);
  return type ? std::string(type->Name()) : std::string(typeid(table).name());
}

std::string QualifiedName(const IGenericBlueprintReader& table) {
  const reflect::TypeInfo* type = TypeOfTable(table);
  return type ? std::string(type->FullName()) : std::string(typeid(table).name());
}

const reflect::BlueprintReaderAttribute* AttributeOf(const IGenericBlueprintReader& table) {
  if (TypeOfTable(table) == nullptr)
    return nullptr;
  return core::TypeExtension::GetCustomAttribute<reflect::BlueprintReaderAttribute>(table);
}

// The same value as BlueprintScope::Server; tables of the other scopes are loaded here.
constexpr int kScopeServer = 1;

}  // namespace

BlueprintReaderManager::BlueprintReaderManager(di::SignalBus& signalBus,
                                               core::ILogService& logService,
                                               BlueprintConfig& blueprintConfig,
                                               std::vector<IBlueprintLoader*> loaders,
                                               di::Container& diContainer)
    : signalBus(&signalBus),
      logService(&logService),
      blueprintConfig(&blueprintConfig),
      diContainer(&diContainer) {
  // Each source type may have one loader; a second one for the same type makes the constructor
  // throw.
  for (IBlueprintLoader* loader : loaders) {
    if (!blueprintLoaders.emplace(loader->BlueprintSource(), loader).second) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::string(ToString(loader->BlueprintSource())));
    }
  }
}

async::Task<> BlueprintReaderManager::LoadBlueprint() {
  Stopwatch whole;
  logService->Log("[BlueprintReader] Start loading blueprint version " +
                  blueprintConfig->currentBlueprintVersion);
  Stopwatch loading;
  // This await is outside the try below, so an exception from the fetch phase goes to whoever
  // awaits LoadBlueprint.
  std::map<std::string, std::string> texts = co_await LoadAllBlueprintFromSources();
  logService->Log("[BlueprintReader] Load All Blueprint From Source, " + loading.Elapsed() + "s");
  // With no texts at all the load ends here, without the finish line in the log and without
  // LoadBlueprintDataSucceedSignal.
  if (texts.empty())
    co_return;
  try {
    Stopwatch reading;
    co_await ReadAllBlueprint(texts);
    logService->Log("[BlueprintReader] Read All Blueprint, " + reading.Elapsed() + "s");
  } catch (const std::exception& failure) {
    logService->Exception(failure);
  }
  logService->Log("[BlueprintReader] Finish loading, " + whole.Elapsed() + "s");
  // Fired once the parse phase is over, also when single tables failed and were logged on the way.
  signalBus->Fire(LoadBlueprintDataSucceedSignal{});
}

async::Task<std::map<std::string, std::string>>
BlueprintReaderManager::LoadAllBlueprintFromSources() {
  // Sources in order of first use, each with its names.
  std::vector<std::pair<BlueprintSourceType, BlueprintNames>> namesBySource;
  // Keeps the resolved tables, including those skipped below, for ReadAllBlueprint.
  blueprintReaders = diContainer->ResolveAll<IGenericBlueprintReader>();
  for (IGenericBlueprintReader* table : blueprintReaders) {
    const reflect::BlueprintReaderAttribute* attribute = AttributeOf(*table);
    if (attribute == nullptr) {
      logService->Warning(
          fmt::format("[BlueprintReader] Class {0} does not have BlueprintReaderAttribute yet",
                      QualifiedName(*table)));
      continue;
    }
    if (attribute->BlueprintScope == kScopeServer)
      continue;
    // None means that the table names no source of its own and follows the configured one. With
    // Resource configured, tables A and C on None and B on Addressable give two groups: Resource
    // with A and C, Addressable with B.
    auto source = static_cast<BlueprintSourceType>(attribute->CustomSource);
    if (source == BlueprintSourceType::None)
      source = blueprintConfig->source;
    auto it = std::find_if(namesBySource.begin(), namesBySource.end(),
                           [source](const auto& entry) { return entry.first == source; });
    if (it == namesBySource.end())
      it = namesBySource.insert(namesBySource.end(), {source, {}});
    it->second.insert(std::string(attribute->DataPath));
  }

  std::map<std::string, std::string> texts;
  BlueprintNames failed;
  // Moves texts into the common map. A name delivered twice, say by two sources, throws instead of
  // letting one text replace the other.
  auto add = [&texts](std::map<std::string, std::string>& more) {
    for (auto& [name, text] : more) {
      if (!texts.emplace(name, std::move(text)).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    name);
      }
    }
  };

  std::vector<async::Task<BlueprintLoadResult>> loads;
  // The loads start before any is awaited. A source without a loader gets the warning from
  // TryGetLoader, and its names do not enter failed.
  for (auto& [source, names] : namesBySource) {
    if (IBlueprintLoader* loader = TryGetLoader(source))
      loads.push_back(loader->LoadAllBlueprint(names));
  }
  std::vector<BlueprintLoadResult> results = co_await async::WhenAll(std::move(loads));
  for (BlueprintLoadResult& result : results) {
    if (result.texts)
      add(*result.texts);
    failed.insert(result.failed.begin(), result.failed.end());
  }

  // Only the failed names are asked for again, and only once. If the fallback is the source that
  // failed, the same loader simply gets a second try. Names that fail again are logged and have no
  // entry in texts.
  if (!failed.empty()) {
    if (IBlueprintLoader* fallback = TryGetLoader(blueprintConfig->sourceFallback)) {
      BlueprintLoadResult retry = co_await fallback->LoadAllBlueprint(failed);
      if (retry.texts)
        add(*retry.texts);
      if (!retry.failed.empty()) {
        logService->Warning("[BlueprintReader] Failed to load blueprints from " +
                            fmt::format("{}", fmt::join(retry.failed, ",")));
      }
    }
  }
  co_return texts;
}

IBlueprintLoader* BlueprintReaderManager::TryGetLoader(BlueprintSourceType type) {
  auto it = blueprintLoaders.find(type);
  if (it != blueprintLoaders.end())
    return it->second;
  logService->Warning(fmt::format("[BlueprintReader] Can not find loader for {0}", ToString(type)));
  return nullptr;
}

async::Task<> BlueprintReaderManager::ReadAllBlueprint(
    const std::map<std::string, std::string>& listRawBlueprints) {
  // The maximum is the number of resolved tables, while progress rises by one per table parsed:
  // with 10 resolved and 8 parsed, the last signal says 8 of 10. The reset to 0 lets a repeated
  // load count afresh.
  readBlueprintProgressSignal.MaxBlueprint = static_cast<int>(blueprintReaders.size());
  readBlueprintProgressSignal.CurrentProgress = 0;
  signalBus->Fire(readBlueprintProgressSignal);
  std::vector<async::Task<>> reads;
  for (IGenericBlueprintReader* table : blueprintReaders) {
    const reflect::BlueprintReaderAttribute* attribute = AttributeOf(*table);
    if (attribute == nullptr)
      continue;
    // A table whose text was not fetched is passed over; the fetch phase has already logged the
    // reason.
    auto text = listRawBlueprints.find(std::string(attribute->DataPath));
    if (text != listRawBlueprints.end())
      reads.push_back(ReadBlueprint(*table, text->second));
  }
  co_await async::WhenAll(std::move(reads));
}

// Takes the text by value, so the coroutine owns its copy. Exceptions derived from std::exception
// end here, which keeps one bad table from failing the WhenAll over all reads.
async::Task<> BlueprintReaderManager::ReadBlueprint(IGenericBlueprintReader& blueprintReader,
                                                    std::string rawCsv) {
  if (rawCsv.empty()) {
    logService->Warning("[BlueprintReader] Can not find raw csv for " + ShortName(blueprintReader));
    co_return;
  }
  // Progress moves only after the parse has returned. Fire is inside the try too, so an exception
  // leaving it is logged against this table.
  try {
    blueprintReader.DeserializeFromCsv(rawCsv);
    // Everything runs on the main thread, so the count needs no lock.
    readBlueprintProgressSignal.CurrentProgress += 1;
    signalBus->Fire(readBlueprintProgressSignal);
  } catch (const std::exception& failure) {
    // The attribute supplies the file name for the message, such as "(Levels.csv)"; the cause
    // follows as a separate log entry.
    const reflect::BlueprintReaderAttribute* attribute = AttributeOf(blueprintReader);
    logService->Error(fmt::format(
        "[BlueprintReader] Error while reading blueprint {} ({}{})", ShortName(blueprintReader),
        attribute != nullptr ? std::string(attribute->DataPath) : std::string("?"),
        blueprintConfig != nullptr ? blueprintConfig->BlueprintFileType() : std::string()));
    logService->Exception(failure);
  }
}

}  // namespace zorrel::data
