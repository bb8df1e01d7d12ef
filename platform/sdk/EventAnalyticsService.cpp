/*
 * Keeps what the game reports in memory and writes each call to the log. The three LogEvent
 * overloads all go through Record, which notes which of them was called, so that calls with
 * similar content can still be told apart afterwards.
 */
#include "platform/sdk/EventAnalyticsService.h"

namespace zorrel::sdk {

namespace {

// The visit assigns the held alternative itself, so the JSON keeps its type: an integer 7 stays a
// number and a text "7" stays a string.
nlohmann::json ToJson(const EventAnalyticsService::Parameter& parameter) {
  nlohmann::json value;
  std::visit([&value](const auto& held) { value = held; }, parameter.value);
  return value;
}

}  // namespace

EventAnalyticsService::EventAnalyticsService() : StandIn("EventAnalytics") {}

void EventAnalyticsService::SetUserId(std::string_view userId) {
  host();
  userId_ = userId;
  log_.Write("SetUserId", {{"userId", userId_}});
}

void EventAnalyticsService::SetUserProperty(std::string_view name, std::string_view jsonValue) {
  host();
  // Appended, not replaced: setting the same name twice leaves two entries, in call order.
  userProperties_.emplace_back(name, jsonValue);
  log_.Write("SetUserProperty", {{"name", name}, {"value", jsonValue}});
}

void EventAnalyticsService::LogEvent(std::string_view name) {
  Record(name, Call::NoParameter, {});
}

void EventAnalyticsService::LogEvent(std::string_view name, const Parameter& parameter) {
  Record(name, Call::OneParameter, {parameter});
}

void EventAnalyticsService::LogEvent(std::string_view name,
                                     const std::vector<Parameter>& parameters) {
  Record(name, Call::ParameterList, parameters);
}

void EventAnalyticsService::Record(std::string_view name, Call call,
                                   std::vector<Parameter> parameters) {
  host();
  nlohmann::json details = {{"name", name}};
  // An empty list still logs an empty "parameters" object, while a call without a parameter logs
  // no such key.
  if (call != Call::NoParameter) {
    nlohmann::json list = nlohmann::json::object();
    for (const Parameter& parameter : parameters)
      list[parameter.name] = ToJson(parameter);
    details["parameters"] = std::move(list);
  }
  log_.Write("LogEvent", std::move(details));
  events_.push_back(LoggedEvent{std::string(name), call, std::move(parameters)});
}

}  // namespace zorrel::sdk
