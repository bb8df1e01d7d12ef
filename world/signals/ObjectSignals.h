// The records an actor's components send each other through its brain: movement commands,
// carrying requests and reports, holder hand-overs, trigger notifications and looks. Records
// without fields go out bare (Dispatch<T>()) and are heard without payload.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "world/carrying/ItemStorageCase.h"
#include "world/signals/ICommandSignal.h"

namespace zorrel::engine {
// The records below hold only pointers to the types declared here, so the full definitions are not
// needed.
class Collider;
class Transform;
}  // namespace zorrel::engine
namespace zorrel::render {
class Material;
}
namespace zorrel::scene {
struct ItemRecord;
struct SicknessRecord;
}  // namespace zorrel::scene

namespace zorrel::world {

class IObjectCarrying;
class IObjectHolder;
class CustomerObjectBrain;

enum class ColliderStateType { None = 0, Enter = 1, Exit = 2 };

// A sender may keep one record and send it again: ActorStateBehaviour::Walk rewrites only
// TargetPosition and relies on the other fields keeping what MakeWalk put there.
struct MoveToTargetPositionSignal final : ICommandSignal {
  glm::vec3 TargetPosition{0};
  bool IsRunning = false;
  // Takes effect even while a walk is under way.
  bool Force = false;
  // Empty by default, and calling an empty std::function throws, so test it before the call.
  std::function<void()> OnComplete;
};
struct StopMovementSignal final : ICommandSignal {};
struct RotateToTargetSignal final : ICommandSignal {
  glm::vec3 TargetPosition{0};
  bool Force = false;
};
struct BlockSignal final : ICommandSignal {
  bool Value = false;
};
struct DropAllItemSignal final : ICommandSignal {
  bool IsDisableHands = false;
};
struct DropAllObjectSignal final : ICommandSignal {
  bool IsDisableHands = false;
};
// The case is handed over with the signal.
struct ReceiveItemSignal final : ICommandSignal {
  // Listeners get the record by reference, so one of them can move the case out; the callbacks
  // after it then find null. A case that is not taken is destroyed with the record.
  std::unique_ptr<ItemStorageCase> ItemStorage;
};
struct TakeItemSignal final : ICommandSignal {
  // Not owned: destroying this record leaves the case alone, unlike in ReceiveItemSignal.
  ItemStorageCase* ItemStorage = nullptr;
};
struct PayInventoryItemSignal final : ICommandSignal {
  std::string ItemId;
  int ItemNumber = 0;
};
struct ChangeStorageTransformSignal final : ICommandSignal {
  engine::Transform* StorageTransform = nullptr;
};
struct TakeCustomerSignal final : ICommandSignal {
  // The world:: prefix is needed because the field bears the name of its type and hides it inside
  // the struct.
  world::CustomerObjectBrain* CustomerObjectBrain = nullptr;
};
struct PlaceCustomerOnGroundSignal final : ICommandSignal {
  bool IsAnimation = false;
  bool IsPlaceTreatedCustomer = false;
};
struct PickedObjectSignal final : ICommandSignal {
  IObjectCarrying* Carrying = nullptr;
};
struct PlayerStartPickingSignal final : ICommandSignal {
  IObjectCarrying* Carrying = nullptr;
};
struct PlayerCancelPickingSignal final : ICommandSignal {};
struct SetObjectHolderSignal final : ICommandSignal {
  IObjectHolder* ObjectHolder = nullptr;
};
struct PlaceObjectOnObjectHolderSignal final : ICommandSignal {
  IObjectHolder* ObjectHolder = nullptr;
};
struct LeaveObjectHolderSignal final : ICommandSignal {};
struct PlacedOnGroundSignal final : ICommandSignal {};
struct DroppedObjectSignal final : ICommandSignal {};
struct SetDemandSignal final : ICommandSignal {
  const scene::SicknessRecord* SicknessRecord = nullptr;
};
struct DisableDemandSignal final : ICommandSignal {};
struct AddedCustomerToStorageSignal final : ICommandSignal {};
// A listener that needs RemainAmount must subscribe with payload. Once one has, the bus sends
// records of this type to the payload list alone, and plain callbacks are passed over until the
// bus is cleared.
struct RemovedCustomerFromStorageSignal final : ICommandSignal {
  int RemainAmount = 0;
};
struct AddedItemToStorageSignal final : ICommandSignal {
  const scene::ItemRecord* ItemRecord = nullptr;
};
struct RemovedItemFromStorageSignal final : ICommandSignal {
  const scene::ItemRecord* ItemRecord = nullptr;
  int RemainAmount = 0;
};
struct TriggerColliderSignal final : ICommandSignal {
  ColliderStateType StateType = ColliderStateType::None;
  engine::Collider* Other = nullptr;
};
struct UpdateMaterialSignal final : ICommandSignal {
  // Shared ownership lets a listener keep the material after the record is gone by copying the
  // pointer.
  std::shared_ptr<render::Material> Material;
};
struct ResetMaterialSignal final : ICommandSignal {};

}  // namespace zorrel::world
