// Something that wants items from carriers (a customer's demand, a station). Here only what
// actors ask of it: whether it needs nothing more.
#pragma once

#include "world/hub/ObjectComponents.h"

namespace zorrel::stations {

class IObjectDemand : public world::IObjectController {
 public:
  virtual bool IsTreated() const = 0;
};

}  // namespace zorrel::stations
