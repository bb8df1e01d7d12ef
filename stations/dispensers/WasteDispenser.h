// The pile of waste bags a food table leaves behind: the player picks the bags up one at a time
// and each counts as one collected item. Always open, never saved: it starts empty every load.
#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"
#include "scene/records/LevelProgressionData.h"
#include "stations/dispensers/BaseDispenser.h"
#include "stations/flow/InteractableZoneBehaviour.h"
#include "stations/indicators/WaitingIndicatorBehaviour.h"

namespace zorrel::economy {
class InventoryManager;
}

namespace zorrel::stations {

class WasteDispenser : public BaseDispenser {
 public:
  // Set in the template.
  std::string itemType = "TrashBag";
  engine::Ref<engine::GameObject> itemsWaste;  // the visible pile
  // Taken from the scene's container when it initialises (one already set is kept).
  economy::InventoryManager* inventoryManager = nullptr;
  rx::ReactiveProperty<int> RemainingItems{0};

  // Called by its food table.
  void Initialise() override;
  // Called by the food table after each charged customer.
  void AddItem(int amount);

  bool SuppliesItem(const std::string& type) const override;
  bool CanPickItem(const std::string& type) const override;
  // The smaller of `amount` and the pile, never below 0.
  int MarkItemOrdered(const std::string& type, int amount) override;
  std::string OrderRandomSupplyItem() override;

 protected:
  async::Task<> OnPickItemInternal(world::IItemCarrying& itemCarrying, std::string type) override;

 private:
  scene::DispenserData ownData_;
};
ZORREL_REFLECT(WasteDispenser, DispenserIndexInZone, pickupIndicatorBehaviour,
               interactableZoneBehaviour, itemType, itemsWaste)

}  // namespace zorrel::stations
