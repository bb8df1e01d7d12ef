/*
 * Runs an ItemController over a small CSV catalogue and checks what it writes into the item
 * journal, which records it answers with, and how it spawns indicators above items. Each test
 * fills or leaves empty a shared journal, and Load parses the rows, builds the controller and
 * hands the journal over. The test keeps its own pointer to that journal, so it sees the
 * controller's changes directly. The indicator tests step the host frame by frame until the spawn
 * task is done, and destroy or disable objects between steps to hit a chosen stage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/logging/LogService.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "platform/assets/Addressables.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/items/ItemController.h"
#include "stations/indicators/ItemIndicatorBehaviour.h"
#include "tests/core/PooledAssets.h"
#include "tests/support/HostFixture.h"
#include "tests/support/MasterDataFixture.h"

namespace zorrel::scene {
namespace {

constexpr std::string_view kHeader =
    "ItemType,IsUnlockedByDefault,Level,Icon,Model,ModelHeight,PickupSpeedMultiplier,"
    "PurchaseType,PurchaseAmount,PurchaseAdsAmount,CurrencyType,Amount\n";

// A row with an empty ItemType adds a look to the item above it, so Carrot has looks 0, 1 and 2
// and Bandage has only look 0. Cells follow the column order of kHeader.
constexpr std::string_view kRows =
    "Bandage,false,0,Icons/Bandage,Items/Bandage,0.4,1,Coin,0,0,Coin,3\n"
    "Carrot,true,0,Icons/Carrot,Items/Carrot,0.4,1,Coin,0,0,Coin,4\n"
    ",,1,Icons/Carrot2,Items/Carrot2,0.4,1,Gem,10,3,Coin,8\n"
    ",,2,Icons/Carrot3,Items/Carrot3,0.4,1,Gem,20,3,Coin,9\n";

// The controller is declared last, so it is destroyed before the blueprint and the pools it was
// built with.
class ItemCatalogue : public testing::MasterDataFixture {
 protected:
  testing::PooledAssets world;
  ItemBlueprint items;
  std::unique_ptr<ItemController> controller;

  // The rows must be parsed before InitializeData, which matches the journal against them. Passing
  // other rows replaces the whole catalogue.
  void Load(std::shared_ptr<ItemJournal> journal, std::string_view rows = kRows) {
    items.DeserializeFromCsv(std::string(kHeader) + std::string(rows));
    controller = std::make_unique<ItemController>(master, world.library, items, world.pools);
    controller->InitializeData(std::move(journal));
  }
};

TEST_F(ItemCatalogue, AFirstRunMakesOneItemPerRowWithOnlyLookZeroOpen) {
  int loaded = 0;
  // Subscribed before Load, because the event is raised while Load runs and would be missed
  // afterwards.
  auto subscription = ItemController::OnDataLoadedEvent().Subscribe([&] { ++loaded; });
  auto journal = std::make_shared<ItemJournal>();
  Load(journal);
  EXPECT_EQ(loaded, 1);
  ASSERT_EQ(journal->ItemDatas.size(), 2u);
  const ItemData& carrot = journal->ItemDatas.at("Carrot");
  EXPECT_TRUE(carrot.IsOpened.Value());
  EXPECT_FALSE(journal->ItemDatas.at("Bandage").IsOpened.Value());
  EXPECT_EQ(carrot.SelectedIndex, 0);
  ASSERT_EQ(carrot.ItemReplacementDatas.size(), 3u);
  EXPECT_TRUE(carrot.ItemReplacementDatas.at(0).IsOpened.Value());
  EXPECT_FALSE(carrot.ItemReplacementDatas.at(1).IsOpened.Value());
  EXPECT_EQ(carrot.ItemReplacementDatas.at(2).Id, 2);
  // Compared by address: the entry has to point at the blueprint's own third row, not at an equal
  // copy.
  EXPECT_EQ(carrot.ItemReplacementDatas.at(2).Record,
            &items.GetDataById("Carrot").ItemReplacementRecords[2]);
  // The look in use is 0, whose row ends in Amount 4. Look 1 can be read without being selected,
  // and its PurchaseAmount is 10.
  EXPECT_EQ(controller->GetItemCurrentLevelRecord("Carrot")->Cost.Amount, 4);
  EXPECT_EQ(controller->GetItemLevelRecord("Carrot", 1)->PurchaseAmount, 10);
  EXPECT_EQ(controller->GetDefaultItem(), controller->GetItemData("Carrot"));
}

TEST_F(ItemCatalogue, ANewLookJoinsClosedAndTheSavedOnesKeepTheirState) {
  auto journal = std::make_shared<ItemJournal>();
  // This reference is read again after Load, so the controller has to update the saved entry in
  // place.
  ItemData& carrot = journal->ItemDatas["Carrot"];
  carrot.Id = "Carrot";
  carrot.SelectedIndex = 1;
  // Only looks 0 and 1 are saved, both open, while the table has three. Look 2 is the new one.
  for (int i = 0; i < 2; ++i) {
    carrot.ItemReplacementDatas[i].Id = i;
    carrot.ItemReplacementDatas[i].IsOpened.SetValue(true);
  }
  // No row carries this type. Its entry must survive the load with no record attached.
  journal->ItemDatas["Retired"].Id = "Retired";
  Load(journal);
  EXPECT_FALSE(carrot.IsOpened.Value());  // the saved flag stands, not the row's default
  EXPECT_EQ(carrot.CachedIndex, 1);
  ASSERT_EQ(carrot.ItemReplacementDatas.size(), 3u);
  EXPECT_TRUE(carrot.ItemReplacementDatas.at(1).IsOpened.Value());
  EXPECT_FALSE(carrot.ItemReplacementDatas.at(2).IsOpened.Value());
  // The saved index 1 picks the second Carrot row.
  EXPECT_EQ(controller->GetItemCurrentLevelRecord("Carrot")->Icon, "Icons/Carrot2");
  EXPECT_TRUE(journal->ItemDatas.contains("Retired"));
  EXPECT_EQ(journal->ItemDatas.at("Retired").Record, nullptr);
}

TEST_F(ItemCatalogue, NoOpenItemMeansNoDefaultAndUnlockingTwiceKeepsItOpen) {
  auto journal = std::make_shared<ItemJournal>();
  Load(journal, "Bandage,false,0,Icons/Bandage,Items/Bandage,0.4,1,Coin,0,0,Coin,3\n");
  EXPECT_EQ(controller->GetDefaultItem(), nullptr);
  ItemData* bandage = controller->GetItemData("Bandage");
  int told = 0;
  auto subscription = bandage->IsOpened.Subscribe([&](bool) { ++told; });
  controller->UnlockItem("Bandage");
  controller->UnlockItem("Bandage");
  // A type without a row must be passed over without an exception.
  controller->UnlockItem("Nothing");
  EXPECT_TRUE(bandage->IsOpened.Value());
  EXPECT_EQ(told, 3);  // at subscription, then each unlock
  // The same call answered null before the unlock, so the default follows the current flags and is
  // not fixed at load.
  EXPECT_EQ(controller->GetDefaultItem(), bandage);
}

TEST_F(ItemCatalogue, AStaleSelectionReadsAsLookZeroAndAMissingTypeAnswersNone) {
  auto journal = std::make_shared<ItemJournal>();
  // The table gives Carrot looks 0 to 2, so index 7 matches none of them.
  journal->ItemDatas["Carrot"].SelectedIndex = 7;
  Load(journal);
  EXPECT_EQ(controller->GetItemCurrentLevelRecord("Carrot")->Icon, "Icons/Carrot");
  // Asked a second time because Logged counts every matching entry so far: a count of 1 shows the
  // fallback is reported once, not per call.
  EXPECT_EQ(controller->GetItemCurrentLevelRecord("Carrot")->Icon, "Icons/Carrot");
  EXPECT_EQ(Logged("has no look 7"), 1);
  // Falling back to look 0 only affects the answer; the saved index is left as it was.
  EXPECT_EQ(journal->ItemDatas.at("Carrot").SelectedIndex, 7);
  EXPECT_EQ(controller->GetItemCurrentLevelRecord("Mango"), nullptr);
  EXPECT_EQ(Logged("no item Mango"), 1);
  // Unlike the lookup above, which answers null, this one throws, and HasItemRecord is the way to
  // ask first.
  EXPECT_THROW(controller->GetItemRecord("Mango"), data::InvalidDataError);
  EXPECT_FALSE(controller->HasItemRecord("Mango"));
  // Done without a single Step, since there is nothing to load for an unknown type.
  auto spawned = controller->SpawnItemObject("Mango");
  ASSERT_TRUE(spawned.IsDone());
  EXPECT_EQ(spawned.GetResult(), nullptr);
}

class ItemIndicators : public ItemCatalogue {
 protected:
  // Only look 0 of Carrot has a sprite entry, which is why the indicator tests all spawn for
  // Carrot with a fresh journal.
  void SetUp() override {
    world.ServeTemplate(std::string(ItemController::INDICATOR_OBJECT_PATH),
                        "ItemIndicatorBehaviour");
    assets::Addressables::Current().AddEntry(
        {"Icons/Carrot", "", "Sprite", {}, serial::Json::object()});
    Load(std::make_shared<ItemJournal>());
  }
};

TEST_F(ItemIndicators, TheIndicatorGrowsAboveTheItemAndShowsItsIcon) {
  engine::GameObject& item = Make("Carrot stack");
  auto task = controller->SpawnIndicator(item.transform(), "Carrot");
  // Ten frames at most, so a spawn that never finishes fails the assertion below instead of
  // hanging the run.
  for (int i = 0; i < 10 && !task.IsDone(); ++i)
    Step();
  ASSERT_TRUE(task.IsDone());
  stations::ItemIndicatorBehaviour* indicator = task.GetResult();
  ASSERT_NE(indicator, nullptr);
  engine::Transform& transform = indicator->gameObject().transform();
  EXPECT_EQ(transform.parent(), &item.transform());
  EXPECT_EQ(transform.localPosition(), glm::vec3(0, 5, 2));
  EXPECT_NE(indicator->Icon(), nullptr);
  // The growth is sampled twice: after 0.15 s the scale is between 0 and 1, and after 0.35 s in
  // total it has reached 1.
  StepSeconds(0.15f);
  EXPECT_GT(transform.localScale().x, 0.0f);
  EXPECT_LT(transform.localScale().x, 1.0f);
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(transform.localScale().x, 1.0f);
}

TEST_F(ItemIndicators, AnItemDestroyedWhileItsIndicatorLoadsGetsNone) {
  engine::GameObject& item = Make("Carrot stack");
  auto task = controller->SpawnIndicator(item.transform(), "Carrot");
  // No frame has been stepped yet, so the item goes while the spawn is still pending.
  engine::Object::Destroy(&item);
  for (int i = 0; i < 10 && !task.IsDone(); ++i)
    Step();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.GetResult(), nullptr);
}

TEST_F(ItemIndicators, AnItemDestroyedWhileTheIconLoadsSendsItsIndicatorBackToThePool) {
  engine::GameObject& item = Make("Carrot stack");
  auto task = controller->SpawnIndicator(item.transform(), "Carrot");
  stations::ItemIndicatorBehaviour* loading = nullptr;
  // Stops at the first frame in which the indicator exists. That is the gap between the template's
  // arrival and the icon's.
  for (int i = 0; i < 10 && loading == nullptr; ++i) {
    Step();
    loading = engine::FindObjectOfType<stations::ItemIndicatorBehaviour>();
  }
  ASSERT_NE(loading, nullptr);
  ASSERT_FALSE(task.IsDone());  // out of its pool, waiting for the icon
  // This reference tests as false once its object is destroyed, so it tells later whether the
  // indicator outlived the item.
  engine::Ref<engine::GameObject> copy(loading->gameObject());
  // Destroyed at once, so that no frame passes in which the icon could finish loading.
  engine::Object::DestroyImmediate(&item);
  for (int i = 0; i < 10 && !task.IsDone(); ++i)
    Step();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.GetResult(), nullptr);
  ASSERT_TRUE(copy);
  EXPECT_EQ(world.pools.CountAllPooled(), 1);
  engine::GameObject& next = Make("Hay stack");
  auto again = controller->SpawnIndicator(next.transform(), "Carrot");
  for (int i = 0; i < 10 && !again.IsDone(); ++i)
    Step();
  ASSERT_TRUE(again.IsDone());
  ASSERT_NE(again.GetResult(), nullptr);
  // The one pooled copy is handed out again and now hangs under the new item.
  EXPECT_EQ(&again.GetResult()->gameObject(), copy.Get());
  EXPECT_EQ(copy->transform().parent(), &next.transform());
}

TEST_F(ItemIndicators, ADisabledIndicatorGoesBackToItsPoolAndIsTheNextOneShown) {
  engine::GameObject& item = Make("Carrot stack");
  auto first = controller->SpawnIndicator(item.transform(), "Carrot");
  for (int i = 0; i < 10 && !first.IsDone(); ++i)
    Step();
  ASSERT_NE(first.GetResult(), nullptr);
  engine::GameObject* copy = &first.GetResult()->gameObject();
  // The checks below follow without a Step, so the return to the pool has to happen within this
  // call.
  first.GetResult()->Disable();
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(world.pools.CountAllPooled(), 1);
  auto again = controller->SpawnIndicator(item.transform(), "Carrot");
  for (int i = 0; i < 10 && !again.IsDone(); ++i)
    Step();
  ASSERT_NE(again.GetResult(), nullptr);
  EXPECT_EQ(&again.GetResult()->gameObject(), copy);
}

TEST_F(ItemIndicators, ATemplateWithoutTheIndicatorGoesBackToItsPool) {
  // Replaces the template that SetUp served under the same path with one that lacks the indicator
  // component.
  world.ServeTemplate(std::string(ItemController::INDICATOR_OBJECT_PATH), "Rigidbody");
  engine::GameObject& item = Make("Carrot stack");
  auto task = controller->SpawnIndicator(item.transform(), "Carrot");
  for (int i = 0; i < 10 && !task.IsDone(); ++i)
    Step();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.GetResult(), nullptr);
  EXPECT_EQ(Logged("has no item indicator"), 1);
  EXPECT_EQ(world.pools.CountAllPooled(), 1);
  // The rejected copy must not stay behind as a child of the item.
  EXPECT_TRUE(item.transform().children().empty());
}

}  // namespace
}  // namespace zorrel::scene
