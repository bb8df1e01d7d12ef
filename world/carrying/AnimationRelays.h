// Small pieces on an actor's model: named attachment points for tools, and relays that pass
// animation events of the model on to code (a generic one, and the courier's put-down).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::world {

class ObjectCarryController;

struct SlotInfo {
  engine::Transform* slotTransform = nullptr;
  engine::GameObject* currentObjectInSlot = nullptr;
};

class InteractionSlotHolder : public engine::Component {
 public:
  // Configured: slot names and their attachment points, side by side.
  std::vector<std::string> slotNames;
  std::vector<engine::Transform*> slotTransforms;

  SlotInfo* GetSlotInfo(const std::string& name);
  // Mounts the object at the slot (local pose reset); logs an unknown slot.
  void SetObjectToSlot(const std::string& name, engine::GameObject& object);

 private:
  std::map<std::string, SlotInfo> slots_;
};
ZORREL_REFLECT(InteractionSlotHolder, slotNames, slotTransforms)

class AnimatorCallback : public engine::Component {
 public:
  EventSink<> onCallback() { return onCallback_.Sink(); }
  void OnCallback() { onCallback_.Invoke(); }

 private:
  Event<> onCallback_;
};

class ShipperAnimatorCallbackHandler : public engine::Component {
 public:
  void Inititalise(ObjectCarryController* carrier) { shipController_ = carrier; }
  // The courier's put-down animation event.
  void OnAnimalPlaced();
  void LeftStepCallback() {}
  void RightStepCallback() {}

 private:
  ObjectCarryController* shipController_ = nullptr;
};

}  // namespace zorrel::world
