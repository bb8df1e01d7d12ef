// The configured fields every brain kind shares, listed once for the component registry.
#pragma once

#include "platform/engine/ComponentRegistry.h"

namespace zorrel::world {

template <class T>
void BrainFields(engine::ComponentTypeBuilder<T> builder) {
  builder.Field("mainProcessStates", &T::mainProcessStates)
      .Field("defaultState", &T::defaultState)
      .Field("statContainer", &T::statContainer);
}

}  // namespace zorrel::world
