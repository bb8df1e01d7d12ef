// The "Item" table: every kind of item the animals' carers stack, carry and sell, with its looks.
// A look (replacement) has a level, an icon, a model in the object pool, a price to buy it and
// the value of one item of that look. A look's index in its item's list is its saved index.
#pragma once

#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::scene {

// What one item of a look is worth.
struct CostRecord {
  std::string CurrencyType;
  int Amount = 0;
};
ZORREL_REFLECT_CLASS(CostRecord, (data::CsvHeaderKeyAttribute{"CurrencyType"}), CurrencyType,
                     Amount)

struct ItemReplacementRecord {
  int Level = 0;
  std::string Icon;
  std::string Model;
  float ModelHeight = 0;
  float PickupSpeedMultiplier = 0;
  std::string PurchaseType;
  int PurchaseAmount = 0;
  int PurchaseAdsAmount = 0;
  CostRecord Cost;
};
ZORREL_REFLECT(ItemReplacementRecord, Level, Icon, Model, ModelHeight, PickupSpeedMultiplier,
               PurchaseType, PurchaseAmount, PurchaseAdsAmount,
               (Cost, data::NestedBlueprintAttribute{}))

struct ItemRecord {
  std::string ItemType;
  bool IsUnlockedByDefault = false;
  data::BlueprintByRow<ItemReplacementRecord> ItemReplacementRecords;
};
ZORREL_REFLECT_CLASS(ItemRecord, (data::CsvHeaderKeyAttribute{"ItemType"}), ItemType,
                     IsUnlockedByDefault, ItemReplacementRecords)

struct ItemBlueprint : data::GenericBlueprintReaderByRow<std::string, ItemRecord> {};
ZORREL_REFLECT_CLASS(ItemBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                     data::BlueprintReaderAttribute{"Item"}))

}  // namespace zorrel::scene
