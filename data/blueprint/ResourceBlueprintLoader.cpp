/*
 * Reads the requested tables from the packaged Resources folder one by one and sorts them into
 * loaded texts and failed names. LoadAllBlueprint builds each path from the configuration and
 * hands it to the static LoadTextResource, which uses no loader state. One bad table costs only
 * its own entry: it is logged and the loop goes on.
 */
#include "data/blueprint/ResourceBlueprintLoader.h"

#include <cerrno>
#include <cstring>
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
                                                                     std::string_view extension,
                                                                     std::string* failure) {
  std::string unused;
  std::string& why = failure != nullptr ? *failure : unused;
  const std::filesystem::path relative{std::string(path)};
  // The refusal text is set before the checks and is still there on success, so callers must test
  // the returned optional, not this string.
  why = std::string(path) + std::string(extension) + " leaves the resources";
  if (relative.empty() || relative.is_absolute() || relative.has_root_name())
    return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..")
      return std::nullopt;
  }
  std::filesystem::path file = engine::Host::Current().dataPath() / "Resources" / relative;
  // += adds no separator and keeps dots in the name: Item.v2 with .csv becomes Item.v2.csv, where
  // /= would start a new path component.
  file += std::string(extension);
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) {
    why = file.string() + " does not exist";
    return std::nullopt;
  }
  // A folder opens like a file and fails only when read.
  if (!std::filesystem::is_regular_file(status)) {
    why = file.string() + " is not a file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes;
  try {
    // Buffer iterators leave the stream's flags alone, so reaching the end is no error and an
    // empty file passes the check below; a failed open keeps its failbit and is caught there.
    if (in)
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    in.setstate(std::ios::badbit);
  }
  if (!in || in.bad()) {
    why = file.string() + " cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  return archive::DecodeText(bytes);
}

async::Task<BlueprintLoadResult> ResourceBlueprintLoader::LoadAllBlueprint(
    BlueprintNames dataPathList) {
  // The map exists from the start, so a run in which every table fails returns an empty map, not
  // none.
  BlueprintLoadResult result{.texts = std::map<std::string, std::string>{}, .failed = {}};
  for (const std::string& name : dataPathList) {
    std::string failure;
    auto text = LoadTextResource(blueprintConfig.ResourceBlueprintPath() + name,
                                 blueprintConfig.BlueprintFileType(), &failure);
    if (!text) {
      logService.Error("[ResourceBlueprintLoader] Failed to load blueprint data from " + name +
                       " (" + failure + ")");
      result.failed.insert(name);
      continue;
    }
    result.texts->emplace(name, std::move(*text));
  }
  signalBus.Fire(LoadBlueprintDataProgressSignal(1));
  co_return result;
}

}  // namespace zorrel::data
