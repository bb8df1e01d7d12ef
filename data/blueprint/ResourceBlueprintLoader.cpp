#include "data/blueprint/ResourceBlueprintLoader.h"

#include <fstream>
#include <iterator>

#include "core/logging/ILogService.h"
#include "data/blueprint/BlueprintSignals.h"
#include "platform/archive/TextEncoding.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Host.h"

namespace zorrel::data {

ResourceBlueprintLoader::ResourceBlueprintLoader(di::SignalBus& signalBus,
                                                 BlueprintConfig& blueprintConfig,
                                                 core::ILogService& logService)
    : signalBus(signalBus), blueprintConfig(blueprintConfig), logService(logService) {}

std::optional<std::string> ResourceBlueprintLoader::LoadTextResource(std::string_view path,
                                                                     std::string_view extension) {
  const std::filesystem::path relative{std::string(path)};
  if (relative.empty() || relative.is_absolute() || relative.has_root_name())
    return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..")
      return std::nullopt;
  }
  std::filesystem::path file = engine::Host::Current().dataPath() / "Resources" / relative;
  file += std::string(extension);
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return archive::DecodeText(bytes);
}

async::Task<BlueprintLoadResult> ResourceBlueprintLoader::LoadAllBlueprint(
    BlueprintNames dataPathList) {
  BlueprintLoadResult result{.texts = std::map<std::string, std::string>{}, .failed = {}};
  for (const std::string& name : dataPathList) {
    auto text = LoadTextResource(blueprintConfig.ResourceBlueprintPath() + name,
                                 blueprintConfig.BlueprintFileType());
    if (!text) {
      logService.Error("[ResourceBlueprintLoader] Failed to load blueprint data from " + name);
      result.failed.insert(name);
      continue;
    }
    result.texts->emplace(name, std::move(*text));
  }
  signalBus.Fire(LoadBlueprintDataProgressSignal(1));
  co_return result;
}

}  // namespace zorrel::data
