// The event-analytics service's rules for event and parameter names and for parameter values.
// Each check answers "Valid" or the reason the service would refuse the text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "services/analytics/AnalyticValue.h"

namespace zorrel::services::EventNameRules {

inline constexpr std::string_view Valid = "Valid";
inline constexpr std::size_t MaxNameLength = 40;
inline constexpr std::size_t MaxValueLength = 100;

// None stands for a name that is not there at all.
std::string_view IsNameValid(std::optional<std::string_view> str);
std::string_view IsParameterValueValid(const AnalyticValue& value);

}  // namespace zorrel::services::EventNameRules
