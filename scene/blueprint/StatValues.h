// A stat's value in a row's stat map; -1 with the error "Can not find {0}" when it is missing.
#pragma once

#include <map>

#include "world/stats/StatType.h"

namespace zorrel::scene {

float FindStatValue(const std::map<world::StatType, float>& values, world::StatType type);

}  // namespace zorrel::scene
