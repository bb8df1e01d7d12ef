// The blueprint settings of the game configuration record: which version of the tables is in
// use, where they are loaded from (and from where once more when that fails), and the paths and
// addresses built from the version.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/blueprint/BlueprintSourceType.h"
#include "data/config/ZorrelConfig.h"

namespace zorrel::data {

class BlueprintConfig : public IGameConfig {
 public:
  std::string currentBlueprintVersion = "1.0.0";
  std::string blueprintFileType = ".csv";
  BlueprintSourceType source = BlueprintSourceType::Resource;
  BlueprintSourceType sourceFallback = BlueprintSourceType::Resource;
  // "{0}" stands for the version.
  std::string fetchBlueprintUri =
      "https://blueprints.zorrel.game/api/v1/projects/zorrel/blueprints/{0}/info";
  std::string resourceBlueprintPath = "BlueprintData/";
  std::string addressableBlueprintPath = "v{0}/";
  // Set when the settings are enabled for the run (OnEnable), never read from the resource.
  std::string persistentDataPath;

  BlueprintSourceType Source() const { return source; }
  BlueprintSourceType SourceFallback() const { return sourceFallback; }
  const std::string& ResourceBlueprintPath() const { return resourceBlueprintPath; }
  const std::string& BlueprintFileType() const { return blueprintFileType; }
  const std::string& CurrentBlueprintVersion() const { return currentBlueprintVersion; }
  void SetCurrentBlueprintVersion(std::string version) {
    currentBlueprintVersion = std::move(version);
  }

  // The version goes into a file name and an address, so it must be a plain token: letters,
  // digits, '.', '-' and '_', not empty and not "." or "..". The others refuse anything else with
  // InvalidBlueprintVersion.
  static bool IsSafeVersion(std::string_view version);
  // "v1.0.0/" for version 1.0.0.
  std::string AddressableBlueprintPath() const;
  // The blueprint-info address with the version as one percent-encoded path segment.
  std::string FetchBlueprintUri() const;
  // <persistent data>/Blueprints_v<version>.zip
  virtual std::string BlueprintZipFilepath() const;

  // Stores the application's persistent data folder.
  void OnEnable(const std::filesystem::path& applicationPersistentDataPath);

 private:
  const std::string& CheckedVersion() const;
};
ZORREL_REFLECT_CLASS(BlueprintConfig, (reflect::Interfaces<IGameConfig>), currentBlueprintVersion,
                     blueprintFileType, source, sourceFallback, fetchBlueprintUri,
                     resourceBlueprintPath, addressableBlueprintPath,
                     (persistentDataPath, reflect::NotSaved{}))

// A blueprint version that cannot go into a file name or an address.
class InvalidBlueprintVersion : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

}  // namespace zorrel::data
