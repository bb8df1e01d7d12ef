// How the trackers write events into the game's log: names and parameters as they went out,
// but never the install's or the user's id.
#pragma once

#include <string>
#include <string_view>

#include "services/analytics/AnalyticValue.h"

namespace zorrel::services::TrackerLog {

// The parameters as a JSON object, the ids' values masked.
std::string Json(const AnalyticParams& data);
// One value as text, masked when `key` names an id.
std::string Value(std::string_view key, const AnalyticValue& value);

}  // namespace zorrel::services::TrackerLog
