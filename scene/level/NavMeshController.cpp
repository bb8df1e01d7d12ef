#include "scene/level/NavMeshController.h"

namespace zorrel::scene {

Subscription NavMeshController::InvokeOrSubscribe(std::function<void()> callback) {
  // Built at level load in the sample: the surface is there before the player spawns.
  if (callback)
    callback();
  return {};
}

}  // namespace zorrel::scene
