// The general analytics events that any game on the analytics core can track: the launch and
// session events, focus and heartbeat, the screen location, ad revenue, service status and a
// few events without parameters. Each declares its fields once; a derived record sends its own
// fields, then those of its base.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/reflect/Reflect.h"
#include "services/analytics/AnalyticValue.h"
#include "services/analytics/IEvent.h"

namespace zorrel::services {

class GameLaunched : public IEvent {
 public:
  std::string InstallId;
  bool FirstLaunch = false;
};
ZORREL_REFLECT_CLASS(GameLaunched, (reflect::Interfaces<IEvent>), InstallId, FirstLaunch)

class SessionStarted : public GameLaunched {};
ZORREL_REFLECT_CLASS(SessionStarted, (reflect::Base<GameLaunched>))

class FocusIn : public IEvent {};
ZORREL_REFLECT_CLASS(FocusIn, (reflect::Interfaces<IEvent>))

class FocusOut : public IEvent {};
ZORREL_REFLECT_CLASS(FocusOut, (reflect::Interfaces<IEvent>))

class Heartbeat : public IEvent {};
ZORREL_REFLECT_CLASS(Heartbeat, (reflect::Interfaces<IEvent>))

class ScreenLocationChange : public IEvent {
 public:
  ScreenLocationChange() = default;
  ScreenLocationChange(std::string locationNext, std::string locationPrev)
      : LocationNext(std::move(locationNext)), LocationPrev(std::move(locationPrev)) {}
  std::string LocationNext;
  std::string LocationPrev;
};
ZORREL_REFLECT_CLASS(ScreenLocationChange, (reflect::Interfaces<IEvent>), LocationNext,
                     LocationPrev)

class AdsRevenueEvent : public IEvent {
 public:
  std::string AdsRevenueSourceId;
  std::string AdNetwork;
  std::string AdUnit;
  std::string AdFormat;
  std::string Placement;
  std::string Currency;
  double Revenue = 0;
};
ZORREL_REFLECT_CLASS(AdsRevenueEvent, (reflect::Interfaces<IEvent>), AdsRevenueSourceId, AdNetwork,
                     AdUnit, AdFormat, Placement, Currency, Revenue)

class BannerShown : public IEvent {};
ZORREL_REFLECT_CLASS(BannerShown, (reflect::Interfaces<IEvent>))

class CreditUpdated : public IEvent {};
ZORREL_REFLECT_CLASS(CreditUpdated, (reflect::Interfaces<IEvent>))

// A name and parameters that no record class describes, sent as they stand (no snake case, no
// name replacement); they must meet the services' naming rules themselves. No properties sends
// the name alone.
class CustomEvent : public IEvent {
 public:
  CustomEvent() = default;
  CustomEvent(std::string eventName, std::optional<AnalyticParams> eventProperties = {})
      : EventName(std::move(eventName)), EventProperties(std::move(eventProperties)) {}
  std::string EventName;
  std::optional<AnalyticParams> EventProperties;
};
ZORREL_REFLECT_CLASS(CustomEvent, (reflect::Interfaces<IEvent>), EventName)

class ServiceStatus : public IEvent {
 public:
  std::string ServiceName;
};
ZORREL_REFLECT_CLASS(ServiceStatus, (reflect::Interfaces<IEvent>), ServiceName)

class ServiceWillInit : public ServiceStatus {};
ZORREL_REFLECT_CLASS(ServiceWillInit, (reflect::Base<ServiceStatus>))

class ServiceDidInit : public ServiceStatus {};
ZORREL_REFLECT_CLASS(ServiceDidInit, (reflect::Base<ServiceStatus>))

class ServiceFailedInit : public ServiceStatus {
 public:
  std::string Error;
};
ZORREL_REFLECT_CLASS(ServiceFailedInit, (reflect::Base<ServiceStatus>), Error)

class GamePlaySessionStarted : public IEvent {};
ZORREL_REFLECT_CLASS(GamePlaySessionStarted, (reflect::Interfaces<IEvent>))

class GameQuited : public IEvent {};
ZORREL_REFLECT_CLASS(GameQuited, (reflect::Interfaces<IEvent>))

class GameStarted : public IEvent {};
ZORREL_REFLECT_CLASS(GameStarted, (reflect::Interfaces<IEvent>))

class ItemReceived : public IEvent {};
ZORREL_REFLECT_CLASS(ItemReceived, (reflect::Interfaces<IEvent>))

class LevelUp : public IEvent {};
ZORREL_REFLECT_CLASS(LevelUp, (reflect::Interfaces<IEvent>))

class LoginCompleted : public IEvent {};
ZORREL_REFLECT_CLASS(LoginCompleted, (reflect::Interfaces<IEvent>))

class LogoutCompleted : public IEvent {};
ZORREL_REFLECT_CLASS(LogoutCompleted, (reflect::Interfaces<IEvent>))

class PopupShown : public IEvent {};
ZORREL_REFLECT_CLASS(PopupShown, (reflect::Interfaces<IEvent>))

}  // namespace zorrel::services
