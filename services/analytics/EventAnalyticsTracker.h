// The tracker of the event-analytics service: checks every event's name, parameter names and
// values against the service's rules, drops an event that breaks one (logged), and sends the
// rest with typed parameters. Ready from its construction.
#pragma once

#include "platform/di/Inject.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"
#include "services/analytics/AnalyticConfig.h"
#include "services/analytics/AnalyticsEventCustomizationConfig.h"
#include "services/analytics/BaseTracker.h"

namespace zorrel::services {

class EventAnalyticsTracker final : public BaseTracker {
 public:
  using Inject = di::Inject<di::SignalBus, AnalyticConfig, AnalyticsEventCustomizationConfig>;
  EventAnalyticsTracker(di::SignalBus& signalBus, AnalyticConfig& analyticConfig,
                        AnalyticsEventCustomizationConfig& customizationConfig);

  async::CompletionSource<bool>& TrackerReady() override { return trackerReady; }
  const std::set<std::type_index>* IgnoreEvents() const override {
    return &customizationConfig.IgnoreEvents;
  }
  const std::set<std::string, std::less<>>* IncludeEvents() const override {
    return &customizationConfig.IncludeEvents;
  }
  const std::map<std::string, std::string, std::less<>>* CustomEventKeys() const override {
    return &customizationConfig.CustomEventKeys;
  }
  const EventDelegates* CustomEventDelegates() const override { return nullptr; }
  void OnChangedProps(const AnalyticParams& changedProps) override;
  void OnEvent(std::string_view name, const AnalyticParams* data) override;
  async::Task<bool> TrackerSetup() override;
  void SetUserId(std::string_view userId) override;

  // True when every parameter name and value meets the service's rules; else the first that
  // does not is logged.
  bool CheckConventions(const AnalyticParams& data) const;

 private:
  AnalyticsEventCustomizationConfig& customizationConfig;
  async::CompletionSource<bool> trackerReady;
};
ZORREL_REFLECT_CLASS(EventAnalyticsTracker, (reflect::Base<BaseTracker>))
ZORREL_INJECTABLE(EventAnalyticsTracker)

}  // namespace zorrel::services
