/*
 * Checks events against the naming rules and forwards them to EventAnalyticsApi. BaseTracker calls
 * in through the overrides; OnEvent first checks the name, then has CheckConventions go through
 * the parameters, and only then sends. A refused event is logged as an error and nothing of it
 * reaches the service. User ids and changed properties are passed on without these checks.
 */
#include "services/analytics/EventAnalyticsTracker.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "services/analytics/EventAnalyticsApi.h"
#include "services/analytics/EventNameRules.h"
#include "services/analytics/TrackerLog.h"

namespace zorrel::services {

namespace {

constexpr std::string_view kPrefix = "[EventAnalytics] ";

}  // namespace

EventAnalyticsTracker::EventAnalyticsTracker(di::SignalBus& signalBus,
                                             AnalyticConfig& analyticConfig,
                                             AnalyticsEventCustomizationConfig& customizationConfig)
    : BaseTracker(signalBus, analyticConfig), customizationConfig(customizationConfig) {
  // Called from this body and not from the base constructor, because only here are the members
  // built and this class's overrides in effect.
  Init();
}

async::Task<bool> EventAnalyticsTracker::TrackerSetup() {
  // There is nothing to wait for, so the source is completed on the spot and the returned task
  // belongs to that same source.
  trackerReady.TrySetResult(true);
  return trackerReady.AsTask();
}

void EventAnalyticsTracker::SetUserId(std::string_view userId) {
  EventAnalyticsApi::SetUserId(userId);
}

void EventAnalyticsTracker::OnChangedProps(const AnalyticParams& changedProps) {
  EventAnalyticsApi::SetUserProperty(changedProps);
}

void EventAnalyticsTracker::OnEvent(std::string_view name, const AnalyticParams* data) {
  const std::string_view valid = EventNameRules::IsNameValid(name);
  if (valid != EventNameRules::Valid) {
    engine::Debug::LogError(fmt::format("{0}Event name error: {1} {2}", kPrefix, name, valid));
    return;
  }
  // A null pointer means an event without properties; this return must come before the
  // dereferences below.
  if (data == nullptr) {
    EventAnalyticsApi::LogEvent(name);
    engine::Debug::Log(fmt::format("{0}OnEvent - {1}", kPrefix, name));
    return;
  }
  // One bad parameter drops the whole event, not just that parameter.
  if (!CheckConventions(*data))
    return;
  engine::Debug::Log(fmt::format("{0}OnEvent - {1} - {2}", kPrefix, name, TrackerLog::Json(*data)));
  // The number of parameters picks the call: two or more go as a list, none sends the name alone,
  // and exactly one goes on to the typed overloads below.
  if (data->size() > 1) {
    EventAnalyticsApi::LogEvent(name, *data);
    return;
  }
  if (data->empty()) {
    EventAnalyticsApi::LogEvent(name);
    return;
  }
  // Exactly one entry is left at this point, so index 0 exists.
  const auto& [parameter, value] = (*data)[0];
  if (const auto* l = std::get_if<std::int64_t>(&value)) {
    EventAnalyticsApi::LogEvent(name, parameter, *l);
  } else if (const auto* i = std::get_if<int>(&value)) {
    EventAnalyticsApi::LogEvent(name, parameter, *i);
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    EventAnalyticsApi::LogEvent(name, parameter, *s);
  } else if (const auto* d = std::get_if<double>(&value)) {
    EventAnalyticsApi::LogEvent(name, parameter, *d);
  } else if (const auto* f = std::get_if<float>(&value)) {
    EventAnalyticsApi::LogEvent(name, parameter, *f);
  } else {
    // Kinds without an overload of their own, such as bool, go as JSON text, matching what the
    // list form does with them.
    EventAnalyticsApi::LogEvent(name, parameter, ToJsonText(value));
  }
}

// Stops at the first failure, so later bad parameters are not logged. For each entry the name is
// checked before the value.
bool EventAnalyticsTracker::CheckConventions(const AnalyticParams& data) const {
  for (const auto& [key, value] : data) {
    if (const std::string_view valid = EventNameRules::IsNameValid(key);
        valid != EventNameRules::Valid) {
      engine::Debug::LogError(fmt::format("{0}Parameter name error: [{1}, {2}] {3}", kPrefix, key,
                                          TrackerLog::Value(key, value), valid));
      return false;
    }
    if (const std::string_view valid = EventNameRules::IsParameterValueValid(value);
        valid != EventNameRules::Valid) {
      engine::Debug::LogError(fmt::format("{0}Parameter value error: {1} {2}", kPrefix,
                                          TrackerLog::Value(key, value), valid));
      return false;
    }
  }
  return true;
}

}  // namespace zorrel::services
