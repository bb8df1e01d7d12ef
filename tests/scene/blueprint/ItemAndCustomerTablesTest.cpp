/*
 * Parses two short CSV texts and compares the records field by field, so that a column read into
 * the wrong field is noticed. Records are fetched by key, the item by its id and the animal by its
 * enumerator.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "scene/blueprint/CustomerRecord.h"
#include "scene/blueprint/ItemRecord.h"

namespace zorrel::scene {
namespace {

// The last row has no ItemType, so it becomes the second look of Carrot and not a third item.
constexpr std::string_view kItems =
    "ItemType,IsUnlockedByDefault,Level,Icon,Model,ModelHeight,PickupSpeedMultiplier,"
    "PurchaseType,PurchaseAmount,PurchaseAdsAmount,CurrencyType,Amount\n"
    "Bandage,true,0,Icons/Bandage,Items/Bandage,0.4,1,Coin,0,0,Coin,3\n"
    "Carrot,false,0,Icons/Carrot,Items/Carrot,0.4,1,Coin,0,0,Coin,4\n"
    ",,1,Icons/Carrot2,Items/Carrot2,0.5,1.5,Gem,10,3,Coin,8\n";

TEST(ItemBlueprint, ReadsEveryItemWithItsLooksInRowOrder) {
  ItemBlueprint items;
  items.DeserializeFromCsv(kItems);
  ASSERT_EQ(items.Count(), 2u);
  const ItemRecord& carrot = items.GetDataById("Carrot");
  EXPECT_FALSE(carrot.IsUnlockedByDefault);
  ASSERT_EQ(carrot.ItemReplacementRecords.Count(), 2u);
  const ItemReplacementRecord& second = carrot.ItemReplacementRecords[1];
  EXPECT_EQ(second.Level, 1);
  EXPECT_EQ(second.Icon, "Icons/Carrot2");
  EXPECT_EQ(second.Model, "Items/Carrot2");
  EXPECT_FLOAT_EQ(second.ModelHeight, 0.5f);
  EXPECT_FLOAT_EQ(second.PickupSpeedMultiplier, 1.5f);
  // Purchase and Cost sit side by side with different values, Gem 10 against Coin 8, so swapping
  // the two would fail.
  EXPECT_EQ(second.PurchaseType, "Gem");
  EXPECT_EQ(second.PurchaseAmount, 10);
  EXPECT_EQ(second.PurchaseAdsAmount, 3);
  EXPECT_EQ(second.Cost.CurrencyType, "Coin");
  EXPECT_EQ(second.Cost.Amount, 8);
  EXPECT_EQ(items.GetDataById("Bandage").ItemReplacementRecords[0].Cost.Amount, 3);
}

TEST(CustomerBlueprint, KeysAnimalsByTheirTypeName) {
  CustomerBlueprint customers;
  customers.DeserializeFromCsv(
      "CustomerType,Model,CarryingHeight,RewardType,RewardAmount\n"
      "Cat_01,Animals/Cat_01,1.2,Coin,10\n"
      "Pegasus_SO,Animals/Pegasus,2.5,Gem,1\n");
  ASSERT_EQ(customers.Count(), 2u);
  const CustomerRecord& pegasus = customers.GetDataById(CustomerRecord::Type::Pegasus_SO);
  // The sheet stores the name, but the number is fixed here as well: renumbering the enumeration
  // fails this line.
  EXPECT_EQ(static_cast<int>(pegasus.CustomerType), 15);
  EXPECT_EQ(pegasus.Model, "Animals/Pegasus");
  EXPECT_FLOAT_EQ(pegasus.CarryingHeight, 2.5f);
  EXPECT_EQ(customers.GetDataById(CustomerRecord::Type::Cat_01).RewardAmount, 10);
}

}  // namespace
}  // namespace zorrel::scene
