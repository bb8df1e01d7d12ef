// The scene's item counts by id (items carried, sold and packed, thieves caught, online orders
// done), saved under "LD-InventoryData" but emptied whenever a scene that counts them starts.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/records/LocalData.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::economy {

class Item {
 public:
  Item() = default;
  Item(std::string requirementId, int requirementValue)
      : ItemId(std::move(requirementId)), ItemValue(requirementValue) {}

  const std::string& GetRequirementId() const { return ItemId; }
  // Either sign; the count works in 64 bits and stops at the 32-bit range.
  void UpdateRequirementValue(int addedValue);
  // Sets the count (a payment taking units).
  void SetRequirementValue(int value);

  std::string ItemId;
  int ItemValue = 0;
  // The new count after every change; nothing in the game listens yet.
  std::function<void(int)> OnUpdateValue;
};
ZORREL_REFLECT_CLASS(Item, (), ItemId, ItemValue, (OnUpdateValue, reflect::NotSaved{}))

class InventoryData final : public core::ILocalData, public core::IUserData {
 public:
  Item& GetItem(const std::string& RequirementId);
  void UpdateInventoryItems(const std::string& RequirementId, int addedVal);
  bool HasItem(const std::string& itemId, int value) const;

  // Absent until the manager's load creates it.
  std::optional<std::map<std::string, Item>> ItemDictionary;
};
ZORREL_REFLECT_CLASS(InventoryData, (reflect::Interfaces<core::ILocalData, core::IUserData>),
                     ItemDictionary)

}  // namespace zorrel::economy
