// The analytics core's signals: one dispatch of a tracked event with the user properties that
// changed since the previous one, a new user id, and ad revenue.
#pragma once

#include <string>
#include <utility>

#include "services/analytics/AnalyticValue.h"
#include "services/analytics/CommonEvents.h"

namespace zorrel::services {

class IEvent;

// Valid only while it is being fired: a receiver takes what it needs then.
struct EventTrackedSignal {
  const IEvent* TrackedEvent = nullptr;
  // None when no property changed since the previous dispatch.
  const AnalyticParams* ChangedProps = nullptr;
};

struct SetUserIdSignal {
  std::string UserId;
};

// Declared for the games that report ad revenue; nothing in this one fires it.
struct AdRevenueSignal {
  AdRevenueSignal() = default;
  explicit AdRevenueSignal(services::AdsRevenueEvent adsRevenueEvent)
      : AdsRevenueEvent(std::move(adsRevenueEvent)) {}
  services::AdsRevenueEvent AdsRevenueEvent;
};

}  // namespace zorrel::services
