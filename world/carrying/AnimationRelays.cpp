/*
 * Finds named attachment points on a model, mounts objects on them, and forwards the put-down
 * animation event to the carry controller. Mounting goes through the lookup, which pairs a name
 * with the transform at the same position in the two configured lists. The forwarding does nothing
 * until Inititalise has supplied a controller.
 */
#include "world/carrying/AnimationRelays.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "world/carrying/ObjectCarryController.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<InteractionSlotHolder>(),
     engine::ComponentRegistry::Global().Register<AnimatorCallback>("AnimatorCallback"),
     engine::ComponentRegistry::Global().Register<ShipperAnimatorCallbackHandler>(
         "ShipperAnimatorCallbackHandler"),
     true);
}  // namespace

SlotInfo* InteractionSlotHolder::GetSlotInfo(const std::string& name) {
  // Stops at the end of the shorter list, so a name with no transform beside it is not found.
  for (std::size_t i = 0; i < slotNames.size() && i < slotTransforms.size(); ++i) {
    if (slotNames[i] != name)
      continue;
    SlotInfo& slot = slots_[name];
    // Refreshed on each lookup, while currentObjectInSlot keeps its earlier value.
    slot.slotTransform = slotTransforms[i];
    return &slot;
  }
  return nullptr;
}

void InteractionSlotHolder::SetObjectToSlot(const std::string& name, engine::GameObject& object) {
  SlotInfo* slot = GetSlotInfo(name);
  if (slot == nullptr || slot->slotTransform == nullptr) {
    engine::Debug::LogError("Slot with name " + name + " not found");
    return;
  }
  slot->currentObjectInSlot = &object;
  engine::Transform& t = object.transform();
  t.SetParent(slot->slotTransform, false);
  t.SetLocalPosition(glm::vec3(0));
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  t.SetLocalScale(glm::vec3(1));
}

void ShipperAnimatorCallbackHandler::OnAnimalPlaced() {
  if (shipController_ != nullptr)
    shipController_->OnPlaceAnimation();
}

}  // namespace zorrel::world
