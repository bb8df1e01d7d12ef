/*
 * Changes the scene's counts first and raises the matching event afterwards, so a listener that
 * reads a count sees the new one. Adding and selling are dropped with an error while there is no
 * record; payment and the stock check do without the message and answer unpaid and false. Packing
 * touches no count, so it raises its event either way.
 */
#include "economy/inventory/InventoryManager.h"

#include "platform/engine/Debug.h"

namespace zorrel::economy {

InventoryManager::InventoryManager(data::MasterDataManager& masterDataManager)
    : BaseDataManager(masterDataManager) {}

void InventoryManager::OnDataLoaded() {
  // The base call comes first because the lines below dereference the record.
  BaseDataManager::OnDataLoaded();
  if (!Data()->ItemDictionary)
    Data()->ItemDictionary.emplace();
  Data()->ItemDictionary->clear();
}

bool InventoryManager::Counting(const std::string& id) const {
  if (Data())
    return true;
  engine::Debug::LogError("[InventoryManager] " + id +
                          " counted before the scene's inventory record arrived: ignored");
  return false;
}

void InventoryManager::UpdateInventory(const std::string& id, int value) {
  if (!Counting(id))
    return;
  Data()->UpdateInventoryItems(id, value);
  if (value <= 0)
    onRemovedInventoryItem_.Invoke(id, value);
  else
    onAddedInventoryItem_.Invoke(id, value);
}

void InventoryManager::SellItem(const std::string& id, int value) {
  if (!Counting(id))
    return;
  // The value is added as given, so a positive one raises the count under this id.
  Data()->UpdateInventoryItems(id, value);
  onSellInventoryItem_.Invoke(id, value);
}

void InventoryManager::PackItem(const std::string& id, int value) {
  onPackInventoryItem_.Invoke(id, value);
}

int InventoryManager::TryPay(const std::string& itemId, int value) {
  if (value < 0 || !Data() || !Data()->ItemDictionary)
    return value;
  auto found = Data()->ItemDictionary->find(itemId);
  if (found == Data()->ItemDictionary->end())
    return value;
  Item& item = found->second;
  const int count = item.ItemValue;
  // A count of 0 or less has nothing to take.
  if (count <= 0)
    return value;
  // With 3 in stock and 5 asked, the count goes to 0, the event reports 3 and the caller gets 2
  // back.
  if (count < value) {
    item.SetRequirementValue(0);
    onPayInventoryItem_.Invoke(itemId, count);
    return value - count;
  }
  item.SetRequirementValue(count - value);
  onPayInventoryItem_.Invoke(itemId, value);
  return 0;
}

bool InventoryManager::HasItem(const std::string& itemId, int value) const {
  return Data() && Data()->HasItem(itemId, value);
}

}  // namespace zorrel::economy
