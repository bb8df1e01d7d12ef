/*
 * Starts a LevelController over the fixture's sample tables and checks the progression record it
 * builds, how levels are unlocked and loaded, how UI states are kept, and how icons are found.
 * Start reads the tables, hands over an empty record and returns the controller, so much of the
 * work under test has happened by the time it returns. The tests then read the shared record, the
 * fake wallet and the log. Scene and icon loading need simulated time, so those tests step the
 * clock before checking.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"
#include "tests/scene/level/LevelFixture.h"

namespace zorrel::scene::level_test {
namespace {

class Levels : public LevelFixture {};

// Stores an entry even when the icon is null, so the size of the map tells how many lookups have
// finished. The id is taken by value because the coroutine can outlive the caller's argument; the
// controller and the map are references and must outlive it.
async::Task<> Collect(LevelController& levelController,
                      std::map<std::string, render::SpritePtr>& icons, std::string id, int index) {
  auto loading = levelController.GetIcon(id, index);
  render::SpritePtr icon = co_await loading;
  icons[id] = std::move(icon);
}

TEST_F(Levels, AFirstRunBuildsLevelZerosTreeFromTheTablesAndRequestsItsScene) {
  // Starts at -1 because the expected id is 0, which an untouched zero would fake.
  int unlocked = -1;
  LevelData* loaded = nullptr;
  // Both handlers are attached before Start, since the events are raised inside it.
  const Subscription onUnlocked =
      LevelController::OnLevelUnlocked().Subscribe([&](int id) { unlocked = id; });
  const Subscription onLoaded =
      LevelController::OnLevelDataLoaded().Subscribe([&](LevelData& level) { loaded = &level; });
  LevelController& levelController = Start();
  ASSERT_EQ(record->UnlockedLevels.size(), 1u);
  const LevelData& level = record->UnlockedLevels[0];
  EXPECT_EQ(level.Id, 0);
  EXPECT_EQ(record->CurrentLevelId, 0);
  EXPECT_EQ(level.State.Value(), PoiState::Opened);
  EXPECT_EQ(unlocked, 0);
  // The event passes the level stored in the record itself, not a copy.
  EXPECT_EQ(loaded, &record->UnlockedLevels[0]);
  // The level's own currency is credited once, with an amount of 0.
  EXPECT_EQ(wallet.added, (std::vector<std::pair<std::string, int>>{{"Coin", 0}}));
  EXPECT_EQ(levelController.GetLevelDefaultCurrencyId(), "Coin");
  EXPECT_EQ(LevelController::GetCurrentLevelId(), 0);

  ASSERT_EQ(level.Zones.size(), 2u);
  const ZoneData& open = level.Zones[0];
  // ZoneIsPermanentOpened decides the first state: true gives Opened, false gives Disabled.
  EXPECT_EQ(open.State.Value(), PoiState::Opened);
  EXPECT_EQ(level.Zones[1].State.Value(), PoiState::Disabled);
  EXPECT_EQ(open.ZoneRecord, &levels.GetDataById(0).Zones[0]);
  // Three worker rows: indexes 0, 1, 2, only the first unlocked, none hired.
  ASSERT_EQ(open.WorkerInZoneData.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(open.WorkerInZoneData[i].Index, i);
    EXPECT_EQ(open.WorkerInZoneData[i].IsUnlocked, i == 0);
    EXPECT_FALSE(open.WorkerInZoneData[i].IsHired);
    EXPECT_EQ(open.WorkerInZoneData[i].WorkerRecord, &workers.GetDataById("Nurse"));
  }
  // One dispenser of each kind, under its index.
  ASSERT_EQ(open.Dispensers.size(), 1u);
  EXPECT_EQ(open.Dispensers.at(0).State.Value(), PoiState::Opened);
  ASSERT_EQ(open.Crafters.size(), 1u);
  // The key is the row's DispenserIndexInZone, 1, and DispenserType decides which of the three
  // maps it lands in. That is why this map has no entry 0.
  const CrafterData& oven = open.Crafters.at(1);
  EXPECT_EQ(oven.CrafterId, "Oven");
  EXPECT_EQ(oven.State.Value(), PoiState::Disabled);
  ASSERT_EQ(oven.Upgrades.size(), 2u);
  EXPECT_EQ(oven.Upgrades.at("OvenSpeed").CurrentLevel(), 1);
  EXPECT_EQ(oven.Upgrades.at("OvenSize").UpgradeRecord, &upgrades.GetDataById("OvenSize"));
  // The crafter table has two rows for the oven, each naming a worker, and again only the first is
  // unlocked.
  ASSERT_EQ(oven.WorkerInCrafterData.size(), 2u);
  EXPECT_TRUE(oven.WorkerInCrafterData[0].IsUnlocked);
  EXPECT_FALSE(oven.WorkerInCrafterData[1].IsUnlocked);
  EXPECT_EQ(oven.CrafterRecord, &crafters.GetDataById("Oven"));
  ASSERT_EQ(open.AutoFillDispensers.size(), 1u);
  EXPECT_EQ(open.AutoFillDispensers.at(2).AutoFillDispenserRecord, &autoFills.GetDataById("Well"));
  // The table group and its tables by position, the upgrade point by its id.
  ASSERT_EQ(open.TableGroups.size(), 1u);
  ASSERT_EQ(open.TableGroups[0].Tables.size(), 2u);
  EXPECT_EQ(open.TableGroups[0].Tables[1].State.Value(), PoiState::Disabled);
  EXPECT_EQ(open.TableGroups[0].Tables[1].TableRecord, &open.ZoneRecord->TableGroups[0].Tables[1]);
  EXPECT_EQ(open.UpgradePois.at("Speed").StringId, "Speed");
  EXPECT_EQ(open.UpgradePois.at("Speed").State.Value(), PoiState::Disabled);
  // Station tables: zone 0 has a queue table row, no zone has stations or online orders.
  ASSERT_EQ(open.QueueTables.size(), 1u);
  EXPECT_NE(open.QueueTables.at(0).QueueTableRecord, nullptr);
  EXPECT_TRUE(level.Zones[1].QueueTables.empty());
  EXPECT_TRUE(open.BusinessModels.empty());
  EXPECT_TRUE(open.OnlineOrders.empty());

  // The scene loads over several frames, so it is looked for only after time has passed.
  StepSeconds(0.5f);
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Meadow").isLoaded());
}

TEST_F(Levels, LevelsUnlockedOutOfOrderLoadByIdAndRepeatsAreRefused) {
  LevelController& levelController = Start();
  int told = 0;
  const Subscription onUnlocked =
      LevelController::OnLevelUnlocked().Subscribe([&](int) { ++told; });
  // Skipping level 1 puts level 2 at position 1 of the list, so a lookup by position instead of by
  // id would be noticed below.
  levelController.UnlockLevel(2);
  EXPECT_FALSE(levelController.IsLevelUnlocked(1));
  EXPECT_TRUE(levelController.IsLevelUnlocked(2));
  levelController.LoadLevel(2);
  EXPECT_EQ(levelController.CurrentLevelData()->Id, 2);
  EXPECT_EQ(record->CurrentLevelId, 2);

  levelController.UnlockLevel(0);
  EXPECT_EQ(Logged("Level with id 0 is already unlocked!"), 1);
  EXPECT_EQ(record->UnlockedLevels.size(), 2u);
  // A refused load leaves level 2 as the current one.
  levelController.LoadLevel(1);
  EXPECT_EQ(Logged("Level with id 1 is not unlocked!"), 1);
  EXPECT_EQ(levelController.CurrentLevelData()->Id, 2);
  // Activating tries to unlock first, which logs the second refusal for level 0, and then loads
  // the level all the same.
  levelController.ActivateLevel(0);
  EXPECT_EQ(Logged("Level with id 0 is already unlocked!"), 2);
  EXPECT_EQ(levelController.CurrentLevelData()->Id, 0);
  // Only level 2 counts: level 0 was unlocked in Start before the subscription, and refused
  // unlocks raise nothing.
  EXPECT_EQ(told, 1);
  // Level 7 is in no table, which is an error rather than a logged refusal.
  EXPECT_THROW(levelController.UnlockLevel(7), data::InvalidDataError);
}

TEST_F(Levels, AUIStateIsMadeOnceWithTheFirstDefaultAndChangedOnlyWhenItExists) {
  LevelController& levelController = Start();
  UIData* shop = levelController.GetUIData("Shop", PoiState::Locked);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->State.Value(), PoiState::Locked);
  // The second default is ignored because the entry already exists, and the same object comes
  // back.
  EXPECT_EQ(levelController.GetUIData("Shop", PoiState::Opened), shop);
  EXPECT_EQ(shop->State.Value(), PoiState::Locked);
  levelController.SetUIData("Shop", PoiState::Opened);
  EXPECT_EQ(shop->State.Value(), PoiState::Opened);
  // Setting a state that was never asked for must not create it.
  levelController.SetUIData("Map", PoiState::Opened);
  EXPECT_FALSE(record->UnlockedUI.contains("Map"));
}

TEST_F(Levels, ZoneSearchesFindNothingWithoutAView) {
  LevelController& levelController = Start();
  EXPECT_EQ(levelController.GetAllZoneObjectDemand(), nullptr);
  EXPECT_FALSE(levelController.HasObjectRequiredItemAllZone());
  // With nothing found, the pair holds a null dispenser and an empty item type.
  const auto [dispenser, itemType] = levelController.GetAllZoneDispenser({{"Carrot", 1}});
  EXPECT_EQ(dispenser, nullptr);
  EXPECT_EQ(itemType, "");
}

TEST_F(Levels, IconsAreLookedUpInTheTablesFirstMatchWins) {
  for (const char* key : {"Icons/Meadow1", "Icons/Oven"})
    assets::Addressables::Current().AddEntry({key, "", "Sprite", {}, serial::Json::object()});
  LevelController& levelController = Start();
  std::map<std::string, render::SpritePtr> icons;
  // The three lookups are started without waiting for each other and finish while the clock is
  // stepped.
  Collect(levelController, icons, "Zone", 1).Forget();
  Collect(levelController, icons, "BuyOven", 0).Forget();
  Collect(levelController, icons, "Nothing", 0).Forget();
  StepSeconds(0.5f);
  ASSERT_EQ(icons.size(), 3u);
  ASSERT_NE(icons["Zone"], nullptr);
  // Index 1 selects the second zone's icon, while BuyOven leads to the icon in the oven's crafter
  // row.
  EXPECT_EQ(icons["Zone"]->name, "Icons/Meadow1");
  ASSERT_NE(icons["BuyOven"], nullptr);
  EXPECT_EQ(icons["BuyOven"]->name, "Icons/Oven");
  EXPECT_EQ(icons["Nothing"], nullptr);
}

}  // namespace
}  // namespace zorrel::scene::level_test
