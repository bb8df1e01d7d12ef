#include "world/interaction/InteractionController.h"

#include "platform/engine/ComponentRegistry.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<InteractionController>("InteractionController"),
     true);
}  // namespace

void InteractionController::SetAimingTarget(world::ObjectBrain* target) {
  aimingTarget_ = target;
  // Only the newest target is watched: an older one's recycling could not be the aimed one's.
  aimingTargetRecycled_.Reset();
  if (target == nullptr)
    return;
  aimingTargetRecycled_ = target->OnRecycle().Subscribe([this](world::ObjectBrain& recycled) {
    if (aimingTarget_.Get() == &recycled)
      aimingTarget_ = nullptr;
  });
}

}  // namespace zorrel::world
