#include "data/config/ZorrelConfig.h"

// Known here so that its "$type" in the packaged configuration is always readable.
#include "data/blueprint/BlueprintConfig.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/serial/Json.h"

namespace zorrel::data {

std::shared_ptr<ZorrelConfig> ZorrelConfig::LoadFromResources(
    const std::filesystem::path& resources) {
  const std::filesystem::path file = resources / (std::string(ResourcePath) + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw std::runtime_error("Game configuration not found: " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  auto config = std::make_shared<ZorrelConfig>();
  try {
    serial::FromJson(serial::ParseJson(text.str()), *config);
  } catch (const std::exception& error) {
    throw std::runtime_error("Game configuration " + file.string() +
                             " cannot be read: " + error.what());
  }
  // A bad sub-record list is the asset's error, not the game's: it is logged and the
  // configuration keeps the sub-records added before it.
  try {
    config->RefreshData();
  } catch (const std::logic_error& error) {
    engine::Debug::LogException(error.what());
  }
  return config;
}

void ZorrelConfig::RefreshData() {
  if (gameConfigs.empty())
    return;
  typeToGameConfig = std::make_unique<std::unordered_map<std::type_index, IGameConfig*>>();
  for (const auto& config : gameConfigs) {
    if (!config)
      continue;
    const IGameConfig& held = *config;
    const std::type_index type(typeid(held));
    if (!typeToGameConfig->emplace(type, config.get()).second) {
      throw std::logic_error("Two game configs of one type in the game configuration");
    }
  }
}

bool ZorrelConfig::HasGameConfig(std::type_index type) const {
  return typeToGameConfig && typeToGameConfig->contains(type);
}

IGameConfig* ZorrelConfig::Find(std::type_index type, std::string_view shortName) const {
  if (typeToGameConfig) {
    if (auto it = typeToGameConfig->find(type); it != typeToGameConfig->end())
      return it->second;
  }
  engine::Debug::Log("Don't find any game config with type = " + std::string(shortName));
  return nullptr;
}

}  // namespace zorrel::data
