// The game configuration record, read from the packaged resource
// "GameConfigs/ZorrelConfig": identification texts and a list of typed sub-records (blueprint
// settings, analytics settings) that installers fetch by class.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace zorrel::data {

// The marker of a configuration sub-record.
class IGameConfig {
 public:
  virtual ~IGameConfig() = default;
};
ZORREL_REFLECT_CLASS(IGameConfig, (reflect::Abstract))

class ZorrelConfig {
 public:
  static constexpr std::string_view ResourcePath = "GameConfigs/ZorrelConfig";

  std::string configVersion;
  // Set in the resource file, never in code, and never written to a log.
  std::string apiKey;
  std::string gameName;
  std::string gameId;
  std::vector<std::shared_ptr<IGameConfig>> gameConfigs;

  const std::string& ConfigVersion() const { return configVersion; }
  const std::string& APIKey() const { return apiKey; }
  const std::string& GameName() const { return gameName; }
  const std::string& GameId() const { return gameId; }

  // Reads "<resources>/GameConfigs/ZorrelConfig.json" and builds the map of sub-records; a
  // rebuild stopped by a repeated class is logged, and the configuration serves what it holds.
  static std::shared_ptr<ZorrelConfig> LoadFromResources(const std::filesystem::path& resources);

  // Rebuilds the map from gameConfigs; an empty list leaves the map as it was. A second
  // sub-record of one class is an error (std::logic_error) that stops the rebuild there.
  void RefreshData();

  // The sub-record of exactly class T, or null (logged: "Don't find any game config with type = ").
  template <class T>
  T* GetGameConfig() const {
    return static_cast<T*>(Find(typeid(T), reflect::TypeOf<T>().Name()));
  }
  bool HasGameConfig(std::type_index type) const;
  template <class T>
  bool HasGameConfig() const {
    return HasGameConfig(typeid(T));
  }

 private:
  IGameConfig* Find(std::type_index type, std::string_view shortName) const;
  std::unique_ptr<std::unordered_map<std::type_index, IGameConfig*>> typeToGameConfig;
};
ZORREL_REFLECT(ZorrelConfig, configVersion, apiKey, gameName, gameId, gameConfigs)

}  // namespace zorrel::data
