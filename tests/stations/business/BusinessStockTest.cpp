// A business station's saved stock over the real item catalogue: what a save records while items
// are restored or still in the air is what the next load shows, and a corrupt count is cut into
// the storage's range.
#include <gtest/gtest.h>

#include <memory>

#include "scene/records/LevelProgressionData.h"
#include "stations/business/BusinessItemStorage.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/flow/ItemCaseFactory.h"
#include "stations/flow/ItemStorageTank.h"
#include "tests/stations/StationFixture.h"
#include "world/states/ObjectStateMachineController.h"

namespace zorrel::stations::testing {
namespace {

class BusinessStockTest : public StationFixture {
 protected:
  // A carrot stall of capacity 6 that reads its stock from `record`.
  BusinessItemStorage& Stall(scene::BusinessModelData& record) {
    engine::GameObject& object = Make("Stall");
    object.SetActive(false);
    auto& hub = object.AddComponent<BusinessModelBrain>();
    hub.statContainer.stats = {{world::StatType::Capacity, 6, 0},
                               {world::StatType::ServeSpeed, 1, 0}};
    hub.mainProcessStates.push_back({world::ObjectState::WaitingForTreatment,
                                     std::make_unique<world::DoNothingStateBehaviour>()});
    hub.defaultState = world::ObjectState::WaitingForTreatment;
    auto& tank = Make("Tank", object).AddComponent<ItemStorageTank>();
    tank.fixedRows = 2;
    tank.fixedColumns = 3;
    auto& storage = object.AddComponent<BusinessItemStorage>();
    storage.allowedItem = "Carrot";
    storage.itemStorageTank = &tank;
    storage.itemController = controller.get();
    object.SetActive(true);
    hub.BindData(record);
    hub.Initialise();
    return storage;
  }
  // The stall torn down and built again from what was saved at that moment.
  BusinessItemStorage& Reload(BusinessItemStorage& old, const scene::BusinessModelData& saved) {
    engine::Object::Destroy(&old.gameObject());
    reloaded = std::make_unique<scene::BusinessModelData>();
    reloaded->StorageData = saved.StorageData;
    BusinessItemStorage& fresh = Stall(*reloaded);
    StepSeconds(1);
    return fresh;
  }
  // A carrot as a dispenser makes it, view and holder from their pools.
  std::unique_ptr<world::ItemStorageCase> Carrot() {
    async::Task<std::unique_ptr<world::ItemStorageCase>> made =
        MakeItemStorageCase(controller.get(), "Carrot", "Test", "Test");
    StepSeconds(0.2f);
    EXPECT_TRUE(made.IsDone());
    return made.GetResult();
  }
  std::unique_ptr<scene::BusinessModelData> reloaded;
};

TEST_F(BusinessStockTest, ASavedCountIsRestoredAndACorruptOneIsCutIntoRange) {
  struct Case {
    int saved;
    int shown;
    bool logged;
  };
  for (const Case& c : {Case{3, 3, false}, Case{-5, 0, true}, Case{1000000000, 6, true}}) {
    SCOPED_TRACE(c.saved);
    const int before = Logged("outside [0, 6]");
    scene::BusinessModelData record;
    record.StorageData.CurrentOutputItems = c.saved;
    BusinessItemStorage& storage = Stall(record);
    StepSeconds(1);
    EXPECT_EQ(storage.CurrentItemCount(), c.shown);
    EXPECT_EQ(record.StorageData.CurrentOutputItems, c.shown);
    EXPECT_EQ(storage.IsBusinessInputReady().Value(), c.shown > 0);
    EXPECT_EQ(Logged("outside [0, 6]") - before, c.logged ? 1 : 0);
    engine::Object::Destroy(&storage.gameObject());
    Step();
  }
}

TEST_F(BusinessStockTest, ASaveWhileItemsAreRestoredOrInTheAirKeepsEveryItem) {
  scene::BusinessModelData record;
  record.StorageData.CurrentOutputItems = 2;
  BusinessItemStorage& storage = Stall(record);
  ASSERT_EQ(storage.ItemsRestoring(), 2) << "the views are still loading";
  EXPECT_EQ(record.StorageData.CurrentOutputItems, 2);
  BusinessItemStorage& restored = Reload(storage, record);
  EXPECT_EQ(restored.CurrentItemCount(), 2);

  // Three more handed over at once: saved while they fly.
  for (int i = 0; i < 3; ++i)
    carrier->items.push_back(Carrot());
  restored.TreatAllRequirements(*carrier);
  ASSERT_EQ(restored.ItemsInFlight(), 3);
  EXPECT_EQ(reloaded->StorageData.CurrentOutputItems, 5);
  const scene::BusinessModelData midFlight = *reloaded;
  BusinessItemStorage& again = Reload(restored, midFlight);
  EXPECT_EQ(again.CurrentItemCount(), 5);
}

}  // namespace
}  // namespace zorrel::stations::testing
