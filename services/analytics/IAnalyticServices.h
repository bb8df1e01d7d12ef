// The one service that game code hands analytics events to. It keeps the install's user
// properties; events tracked before it has started wait, and go out in the order tracked.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "services/analytics/IEvent.h"

namespace zorrel::services {

class UserProperties;

class IAnalyticServices {
 public:
  virtual ~IAnalyticServices() = default;
  virtual services::UserProperties& UserProperties() = 0;
  // Starts the core once; later calls do nothing.
  virtual void Start() = 0;
  virtual void Track(std::unique_ptr<IEvent> trackedEvent) = 0;

  template <class E>
  requires std::is_base_of_v<IEvent, E>
  void Track(E trackedEvent) { Track(std::make_unique<E>(std::move(trackedEvent))); }
};
ZORREL_REFLECT_CLASS(IAnalyticServices, (reflect::Abstract))

}  // namespace zorrel::services
