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

// Those of the human kinds: the brain's own, then the animator, the stack anchor and the emoji.
template <class T>
void HumanBrainFields(engine::ComponentTypeBuilder<T> builder) {
  BrainFields(builder);
  builder.Field("serverAnimator", &T::serverAnimator)
      .Field("storageTransform", &T::storageTransform)
      .Field("emojiController", &T::emojiController);
}

}  // namespace zorrel::world
