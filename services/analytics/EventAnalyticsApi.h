// The game's side of the event-analytics service: user id, user properties as JSON text and
// events with typed parameters. Integers go as integer parameters, texts as text, floating-point
// numbers widened to double; anything else as the text of its JSON form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticValue.h"

namespace zorrel::services::EventAnalyticsApi {

void SetUserId(std::string_view userId);
void SetUserProperty(const AnalyticParams& changedProps);
void LogEvent(std::string_view eventName);
void LogEvent(std::string_view eventName, const AnalyticParams& paramenter);
void LogEvent(std::string_view eventName, std::string_view parameter, std::int64_t value);
void LogEvent(std::string_view eventName, std::string_view parameter, int value);
void LogEvent(std::string_view eventName, std::string_view parameter, std::string value);
void LogEvent(std::string_view eventName, std::string_view parameter, double value);
void LogEvent(std::string_view eventName, std::string_view parameter, float value);

}  // namespace zorrel::services::EventAnalyticsApi
