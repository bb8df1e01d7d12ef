#include "data/install/PersistentData.h"

#include "platform/engine/Host.h"

namespace zorrel::data {

std::filesystem::path PersistentDataPath() {
  const std::filesystem::path& prefs = engine::Host::Current().preferencesFile();
  if (!prefs.empty())
    return prefs.has_parent_path() ? prefs.parent_path() : std::filesystem::current_path();
  return std::filesystem::current_path() / "PersistentData";
}

std::filesystem::path PreferencesFilePath() {
  const std::filesystem::path& prefs = engine::Host::Current().preferencesFile();
  return prefs.empty() ? PersistentDataPath() / "preferences.json" : prefs;
}

}  // namespace zorrel::data
