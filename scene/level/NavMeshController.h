// The level's navigation surface. Here only what actors ask of it: a call once the surface is
// built. The controller itself arrives with the level.
#pragma once

#include <functional>

#include "platform/engine/Subscription.h"

namespace zorrel::scene {

class NavMeshController {
 public:
  // At once when the surface is built, else when it has been.
  [[nodiscard]] static Subscription InvokeOrSubscribe(std::function<void()> callback);
};

}  // namespace zorrel::scene
