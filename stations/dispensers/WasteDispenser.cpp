/*
 * Keeps a count of waste items and hands them out one by one. AddItem raises the count and shows
 * the pile; a successful pick lowers it, hides the pile at zero and reports one item to the
 * inventory. Orders only read the count, which drops after a case has actually been handed over.
 */
#include "stations/dispensers/WasteDispenser.h"

#include <algorithm>

#include "core/reflection/ContainerUtils.h"
#include "economy/inventory/InventoryManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "world/carrying/IItemCarrying.h"
#include "world/carrying/ItemStorageCase.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<WasteDispenser>("WasteDispenser"), true);
}  // namespace

// Binds a record of its own, already set to Opened, and leaves out the base Initialise with its
// purchase-point set-up. Calling it again empties the pile.
void WasteDispenser::Initialise() {
  ownData_.PlacedCurrencyAmount = 0;
  ownData_.State.SetValue(scene::PoiState::Opened);
  BindData(ownData_);
  InjectAndOwnZone();
  if (inventoryManager == nullptr) {
    try {
      // If the lookup throws std::logic_error, inventoryManager stays null; picks still work but
      // are not reported.
      inventoryManager =
          core::ContainerUtils::GetCurrentContainer().TryResolve<economy::InventoryManager>();
    } catch (const std::logic_error&) {
    }
  }
  HidePickupIndicator();
  if (engine::GameObject* pile = itemsWaste.Get())
    pile->SetActive(false);
  RemainingItems.SetValue(0);
}

void WasteDispenser::AddItem(int amount) {
  RemainingItems.SetValue(RemainingItems.Value() + amount);
  if (RemainingItems.Value() <= 0)
    return;
  if (engine::GameObject* pile = itemsWaste.Get())
    pile->SetActive(true);
  if (WaitingIndicatorBehaviour* marker = pickupIndicatorBehaviour.Get()) {
    if (!marker->IsActive())
      marker->Enable();
  }
}

bool WasteDispenser::SuppliesItem(const std::string& type) const {
  return type == itemType && RemainingItems.Value() > 0;
}

bool WasteDispenser::CanPickItem(const std::string& type) const {
  // The count matters at pick time too: another carrier may have taken the last item while the bar
  // was running.
  return BaseDispenser::CanPickItem(type) && RemainingItems.Value() > 0;
}

int WasteDispenser::MarkItemOrdered(const std::string& type, int amount) {
  if (type != itemType)
    return 0;
  // With 3 items left, a request for 5 gives 3, for 2 gives 2 and for -1 gives 0.
  return std::max(0, std::min(amount, RemainingItems.Value()));
}

std::string WasteDispenser::OrderRandomSupplyItem() {
  return SuppliesItem(itemType) ? itemType : std::string();
}

async::Task<> WasteDispenser::OnPickItemInternal(world::IItemCarrying& itemCarrying,
                                                 std::string type) {
  engine::Ref<engine::Component> self(this);
  auto give = GiveNewItemCase(itemCarrying, std::move(type));
  const bool given = co_await give;
  // A case that could not be made or delivered leaves the count and the inventory untouched.
  if (!given || self.Get() == nullptr)
    co_return;
  RemainingItems.SetValue(RemainingItems.Value() - 1);
  if (RemainingItems.Value() <= 0) {
    if (engine::GameObject* pile = itemsWaste.Get())
      pile->SetActive(false);
  }
  if (inventoryManager != nullptr)
    inventoryManager->UpdateInventory(itemType, 1);
}

}  // namespace zorrel::stations
