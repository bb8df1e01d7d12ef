/*
 * Turns the game's calls into calls on the current event-analytics service, which is looked up
 * again on each call and not kept. Lists of parameters pass through ToParameter, which picks the
 * service's type for each value. The single-parameter overloads build their one Parameter
 * directly, with int and float first widened to the 64-bit and double overloads.
 */
#include "services/analytics/EventAnalyticsApi.h"

#include <vector>

#include "platform/sdk/EventAnalyticsService.h"

namespace zorrel::services::EventAnalyticsApi {

namespace {

using Parameter = sdk::EventAnalyticsService::Parameter;

sdk::EventAnalyticsService& Service() {
  return sdk::EventAnalyticsService::Current();
}

// Tests the alternatives one by one. The starting 0 only gives the parameter a value to be built
// with; each branch replaces it. An int 7 goes as the 64-bit integer 7, a float 0.5 as the double
// 0.5, and a bool falls to the last branch as JSON text.
Parameter ToParameter(std::string_view name, const AnalyticValue& value) {
  Parameter parameter{std::string(name), std::int64_t(0)};
  if (const auto* i = std::get_if<int>(&value)) {
    parameter.value = std::int64_t(*i);
  } else if (const auto* l = std::get_if<std::int64_t>(&value)) {
    parameter.value = *l;
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    parameter.value = *s;
  } else if (const auto* d = std::get_if<double>(&value)) {
    parameter.value = *d;
  } else if (const auto* f = std::get_if<float>(&value)) {
    parameter.value = double(*f);
  } else {
    parameter.value = ToJsonText(value);
  }
  return parameter;
}

}  // namespace

void SetUserId(std::string_view userId) {
  Service().SetUserId(userId);
}

// Unlike event parameters, properties keep no type: numbers go as JSON text too.
void SetUserProperty(const AnalyticParams& changedProps) {
  sdk::EventAnalyticsService& service = Service();
  for (const auto& [name, value] : changedProps)
    service.SetUserProperty(name, ToJsonText(value));
}

void LogEvent(std::string_view eventName) {
  Service().LogEvent(eventName);
}

void LogEvent(std::string_view eventName, const AnalyticParams& paramenter) {
  std::vector<Parameter> parameters;
  parameters.reserve(paramenter.size());
  for (const auto& [name, value] : paramenter)
    parameters.push_back(ToParameter(name, value));
  Service().LogEvent(eventName, parameters);
}

void LogEvent(std::string_view eventName, std::string_view parameter, std::int64_t value) {
  Service().LogEvent(eventName, Parameter{std::string(parameter), value});
}

void LogEvent(std::string_view eventName, std::string_view parameter, int value) {
  // The cast selects the 64-bit overload; passing the plain int would make this function call
  // itself without end.
  LogEvent(eventName, parameter, std::int64_t(value));
}

void LogEvent(std::string_view eventName, std::string_view parameter, std::string value) {
  Service().LogEvent(eventName, Parameter{std::string(parameter), std::move(value)});
}

void LogEvent(std::string_view eventName, std::string_view parameter, double value) {
  Service().LogEvent(eventName, Parameter{std::string(parameter), value});
}

void LogEvent(std::string_view eventName, std::string_view parameter, float value) {
  LogEvent(eventName, parameter, double(value));
}

}  // namespace zorrel::services::EventAnalyticsApi
