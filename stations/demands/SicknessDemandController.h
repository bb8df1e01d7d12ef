// The demand of a sick animal. Here only the extra height the sickness look adds while the
// animal is carried; the demand itself arrives with the sicknesses.
#pragma once

#include "platform/engine/Component.h"

namespace zorrel::stations {

class SicknessDemandController : public engine::Component {
 public:
  float extraCarryingHeight = 0;
  float GetExtraCarryingHeight() const { return extraCarryingHeight; }
};

}  // namespace zorrel::stations
