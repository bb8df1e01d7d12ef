// The application's persistent data folder: where the downloaded table archive and, unless the
// host names another file, the player's preference file live. It is the folder of the run's
// preference file, or "PersistentData" in the working folder when the run names none.
#pragma once

#include <filesystem>

namespace zorrel::data {

std::filesystem::path PersistentDataPath();
// The run's preference file, or "preferences.json" in the persistent data folder.
std::filesystem::path PreferencesFilePath();

}  // namespace zorrel::data
