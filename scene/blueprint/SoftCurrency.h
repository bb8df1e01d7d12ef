// The soft currency of the level being played, for rows whose price follows the level.
#pragma once

#include <string>
#include <string_view>

namespace zorrel::scene {

// The loaded level's soft currency id; the empty text, logged under `rowClass`, while no level
// is loaded.
std::string CurrentLevelSoftCurrency(std::string_view rowClass);

}  // namespace zorrel::scene
