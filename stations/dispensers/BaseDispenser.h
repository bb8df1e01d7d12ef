// An item source of a zone (a supplier shelf, a crafter, a waste pile): a purchasable point with
// a trigger zone. While it is open and the player stands in the zone with room on the stack, a
// pick-up loop runs: a count-down bar fills for the time one pick takes, one item goes onto the
// stack, and the next cycle follows. Workers order from it, walk to its pick-up position and
// take their items one at a time.
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/async/Task.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "scene/points/BasePoiObject.h"
#include "scene/records/LevelProgressionData.h"
#include "stations/flow/IInteractableZone.h"
#include "stations/flow/IItemHolder.h"

namespace zorrel::world {
class IItemCarrying;
class ItemStorageCase;
class PlayerController;
}  // namespace zorrel::world
namespace zorrel::scene {
class ItemController;
}  // namespace zorrel::scene

namespace zorrel::stations {

class InteractableZoneBehaviour;
class WaitingIndicatorBehaviour;

class BaseDispenser : public scene::BasePoiObjectOf<scene::DispenserData>,
                      public IInteractableZone,
                      public IItemHolder {
 public:
  // Set in the template.
  int DispenserIndexInZone = 0;
  engine::Ref<WaitingIndicatorBehaviour> pickupIndicatorBehaviour;
  engine::Ref<InteractableZoneBehaviour> interactableZoneBehaviour;
  // Taken from the scene's container when it initialises (one already set is kept).
  scene::ItemController* ItemController = nullptr;
  BaseDispenser();
  ~BaseDispenser() override;

  // From its interactable zone; both ignored until the point is open.
  void OnZoneEnter(world::PlayerController& player) override;
  void OnZoneExit(world::PlayerController& player) override;

  // Whether it gives items of this type at all.
  bool IsSupplyItem(const std::string& type) const override { return SuppliesItem(type); }
  virtual bool SuppliesItem(const std::string& type) const = 0;
  // Reserves up to `amount` items of the type for a worker and answers how many it reserved; a
  // negative amount gives a reservation back.
  int MarkItemOrdered(const std::string& type, int amount) override = 0;
  // The item a pick would give now; "" while there is none.
  std::string OrderRandomSupplyItem() override { return std::string(); }
  // Where a worker walks to: its interactable zone (else the dispenser itself).
  virtual glm::vec3 GetPickupPosition() const;
  // Hands one item of the type to the carrier when CanPickItem allows it, then plays the
  // pick-up sound when asked. A refused pick gives nothing and plays nothing.
  virtual async::Task<> OnItemPicked(world::IItemCarrying& itemCarrying, std::string type,
                                     bool playSound);
  async::Task<> OnItemPicked(world::IItemCarrying& itemCarrying, std::string type);
  // Called by the zone when it opens its components.
  virtual void Initialise();
  // True while the dispenser is open.
  virtual bool CanPickItem(const std::string& /*type*/) const { return IsOpen(); }
  // Starts a pick-up cycle for the player last seen entering.
  void EnableDispenser();
  // A new item case of the type: a pooled holder with the item's view, both at scale 0 (the
  // receiver grows them). Null, logged, when the view cannot be made.
  async::Task<std::unique_ptr<world::ItemStorageCase>> CreateItemStorageCase(std::string type);

  bool IsPlayerEnteredZone() const { return isPlayerEnteredZone_; }
  world::PlayerController* PlayerControllerInZone() const;
  // Pick-up cycles started since it was made (a test and bench figure).
  int CyclesStarted() const { return cyclesStarted_; }

  void Update() override;
  void OnDisable() override;

 protected:
  // Gives one item of the type to the carrier.
  virtual async::Task<> OnPickItemInternal(world::IItemCarrying& /*itemCarrying*/,
                                           std::string /*type*/) {
    co_return;
  }
  // A cycle took `type` from OrderRandomSupplyItem and ended without the pick (the player left,
  // the pick was refused): the order is given back. Suppliers and piles hold nothing back.
  virtual void ReleaseOrderedItem(const std::string& /*type*/) {}
  // Makes a new case of the type and hands it to the carrier; a carrier gone meanwhile leaves
  // the case reset. False when nothing was given.
  async::Task<bool> GiveNewItemCase(world::IItemCarrying& itemCarrying, std::string type);
  // Fills ItemController from the scene's container and takes ownership of the zone.
  void InjectAndOwnZone();
  // Stops the bar and every timed routine of the loop (the next-cycle call among them).
  void StopPickLoop();
  void HidePickupIndicator();

 private:
  enum class CycleState { Idle, WaitingForItem, BarRunning, Picking };

  // Its update only has work while it waits for an item to order, so only then does it tick.
  void SetCycleState(CycleState state);
  void StartPickupCycle();
  void BeginBar(const std::string& itemType);
  void OnBarFinished(int cycle);
  async::Task<> FinishPick(int cycle, std::string itemType);
  void EndCycleWithoutPick();
  world::IItemCarrying* PlayerCarrier() const;

  engine::Ref<world::PlayerController> playerController_;
  bool isPlayerEnteredZone_ = false;
  CycleState cycleState_ = CycleState::Idle;
  int cycle_ = 0;  // bumped by every start and every stop: stale callbacks see a new number
  int cyclesStarted_ = 0;
  std::string cycleItem_;
};

}  // namespace zorrel::stations
