/*
 * Keeps counts by id in a map. Asking for an item to change creates the map and an entry at 0 when
 * they are absent, while checking for stock creates nothing. Each change calls the item's
 * listener, if one is set, even when the count ends up the same.
 */
#include "economy/inventory/InventoryData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zorrel::economy {

void Item::UpdateRequirementValue(int addedValue) {
  // Summed in 64 bits because signed int overflow is undefined: 2147483647 plus 1 stays
  // 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(ItemValue) + addedValue;
  ItemValue = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
  if (OnUpdateValue)
    OnUpdateValue(ItemValue);
}

void Item::SetRequirementValue(int value) {
  ItemValue = value;
  if (OnUpdateValue)
    OnUpdateValue(ItemValue);
}

Item& InventoryData::GetItem(const std::string& RequirementId) {
  if (!ItemDictionary)
    ItemDictionary.emplace();
  return ItemDictionary->try_emplace(RequirementId, RequirementId, 0).first->second;
}

void InventoryData::UpdateInventoryItems(const std::string& RequirementId, int addedVal) {
  GetItem(RequirementId).UpdateRequirementValue(addedVal);
}

bool InventoryData::HasItem(const std::string& itemId, int value) const {
  if (!ItemDictionary)
    return false;
  auto found = ItemDictionary->find(itemId);
  // An id without an entry fails even for a value of 0.
  return found != ItemDictionary->end() && found->second.ItemValue >= value;
}

}  // namespace zorrel::economy
