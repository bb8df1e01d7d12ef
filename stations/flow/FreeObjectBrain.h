// A station hub that every carrier may target at once: a worker's reservation never marks it
// busy.
#pragma once

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::stations {

class FreeObjectBrain final : public world::ObjectBrain {
 public:
  void MarkAsBusy(bool /*value*/) override {}
};
ZORREL_REFLECT_CLASS(FreeObjectBrain, (reflect::Base<world::ObjectBrain>))

}  // namespace zorrel::stations
