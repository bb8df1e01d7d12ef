// The stat values of an upgrade step, by stat, as its row lists them; and a stat's value in
// them, -1 with the error "Can not find {0}" when it is missing.
#pragma once

#include "core/collections/SmallSortedMap.h"
#include "world/stats/StatType.h"

namespace zorrel::scene {

// A step lists a few stats: they are kept in the record itself, not one allocation apiece.
using StatValueMap = core::SmallSortedMap<world::StatType, float>;

float FindStatValue(const StatValueMap& values, world::StatType type);

}  // namespace zorrel::scene
