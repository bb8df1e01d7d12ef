// The mark of an analytics event record. A record has no name field: the trackers name the
// event after its class and send its declared fields as the parameters.
#pragma once

#include "platform/reflect/Reflect.h"

namespace zorrel::services {

class IEvent {
 public:
  virtual ~IEvent() = default;
};
ZORREL_REFLECT_CLASS(IEvent, (reflect::Abstract))

}  // namespace zorrel::services
