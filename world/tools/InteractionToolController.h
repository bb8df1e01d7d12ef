// The holder of an actor's current tool or weapon. Here only what the player asks of it: the
// tool to equip and the model slots it hangs in. The tools arrive with the interaction tools.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace zorrel::world {

class InteractionSlotHolder;

class InteractionToolController : public engine::Component {
 public:
  // Configured in the template; the player sets it to its current tool.
  std::string defaultToolId;

  InteractionSlotHolder* SlotHolder() const { return interactionSlotHolder_; }
  const std::string& EquippedToolId() const { return equippedToolId_; }

  virtual void EquipTool(const std::string& toolId) { equippedToolId_ = toolId; }
  // The equipped tool moves to the new holder's slots.
  virtual void ChangeSlotHolder(InteractionSlotHolder* holder) { interactionSlotHolder_ = holder; }

 private:
  InteractionSlotHolder* interactionSlotHolder_ = nullptr;
  std::string equippedToolId_;
};

}  // namespace zorrel::world
