/*
 * Checks that the game's CSV tables become typed records, and that those records answer questions
 * about price, currency and stats. One test reads the packaged files, while the others parse short
 * texts written here or fill records by hand. Parsing goes through DeserializeFromCsv, after which
 * records are fetched by key and their nested lists by position or by a key of their own. Tests
 * that expect a complaint put a capturing sink into the engine's log and count the matching lines.
 * The currency test steers the answers through the lifetime of a fake level controller.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "scene/blueprint/BoosterRecord.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/CustomerRecord.h"
#include "scene/blueprint/DispenserRecords.h"
#include "scene/blueprint/InterstitialRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/blueprint/MiscParams.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/blueprint/SicknessRecord.h"
#include "scene/blueprint/SkinRecord.h"
#include "scene/blueprint/UpgradeRecord.h"
#include "scene/blueprint/WorkerRecord.h"
#include "scene/level/LevelController.h"
#include "tests/scene/blueprint/LevelTableColumns.h"
#include "tests/support/HostFixture.h"

namespace zorrel::scene {
namespace {

using world::StatType;

// Collects log lines for as long as it lives. The sink holds this object's address, so the object
// must stay where it was built, and the destructor has to clear the sink or a later log call would
// write into a dead object. Use one at a time: the destructor sets no sink at all and does not
// bring back an earlier one.
struct LogCapture {
  LogCapture() {
    engine::Debug::SetSink(
        [this](engine::LogType, std::string_view text) { lines.emplace_back(text); });
  }
  ~LogCapture() { engine::Debug::SetSink(nullptr); }
  // Counts lines and not occurrences: a line that holds the part twice still adds 1.
  int Count(std::string_view part) const {
    int n = 0;
    for (const auto& line : lines)
      n += line.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
};

// Plays the part of a loaded level. It is never handed to a record: while it exists, records that
// ask for the level's currency get the value of this field at the time of the call.
class FakeLevelController final : public LevelController {
 public:
  std::string currency;
  std::string GetLevelDefaultCurrencyId() const override { return currency; }
};

// A file that can't be opened gives an empty string and no error, so the caller has to check for
// that.
std::string AssetTable(const std::string& name) {
  std::ifstream file(testing::AssetsDir() / "Resources/BlueprintData" / (name + ".csv"));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every table of the sample reads from its packaged file, header-only ones included.
TEST(GameTables, EverySampleTableReadsFromItsFile) {
  LevelBlueprint levels;
  CameraBlueprint cameras;
  MiscParams misc;
  PlayerSkinBlueprint skins;
  WorkerBlueprint workers;
  AutoFillDispenserBlueprint autoFills;
  CrafterBlueprint crafters;
  InterstitialBlueprint interstitials;
  BoosterBlueprint boosters;
  BusinessModelBlueprint businessModels;
  CustomerBlueprint customers;
  ItemBlueprint items;
  OnlineOrderBlueprint onlineOrders;
  QueueTableBlueprint queueTables;
  SicknessBlueprint sicknesses;
  UpgradeBlueprint upgrades;
  // The pointers refer to the tables declared above and own nothing. The name serves both as the
  // file name without its ending and as the label of a failure.
  const std::vector<std::pair<std::string, data::IGenericBlueprintReader*>> tables = {
      {"Levels", &levels},
      {"Camera", &cameras},
      {"MiscParams", &misc},
      {"PlayerSkin", &skins},
      {"Worker", &workers},
      {"AutoFillDispenser", &autoFills},
      {"Crafter", &crafters},
      {"Interstitial", &interstitials},
      {"Booster", &boosters},
      {"BusinessModel", &businessModels},
      {"Customer", &customers},
      {"Item", &items},
      {"OnlineOrder", &onlineOrders},
      {"QueueTable", &queueTables},
      {"Sickness", &sicknesses},
      {"Upgrade", &upgrades}};
  for (const auto& [name, table] : tables) {
    SCOPED_TRACE(name);
    const std::string text = AssetTable(name);
    // A missing file ends the test here, but a parse failure below is only recorded, so the
    // remaining tables are still read.
    ASSERT_FALSE(text.empty());
    EXPECT_NO_THROW(table->DeserializeFromCsv(text));
  }
  EXPECT_EQ(items.Count(), 3u);
  EXPECT_EQ(items.GetDataById("Carrot").ItemReplacementRecords.Count(), 2u);
  EXPECT_EQ(customers.GetDataById(CustomerRecord::Type::Cat_01).Model, "Animals/Cat_01");
  EXPECT_FLOAT_EQ(interstitials.GetDataById("default").BreakTime, 30);
  EXPECT_EQ(interstitials.GetDataById("default").RewardConfig.RewardAssets.Count(), 0u);
  EXPECT_EQ(levels.Count(), 2u);
}

// A row whose leading cells are empty continues the record above it. The second row leaves level,
// zone and table group blank, so its table, worker and dispenser join those of the first. The
// third fills ZoneId and so opens a second zone of level 0, and the fourth opens level 1. Quoted
// cells hold lists, whose commas do not split the cell.
const std::string kLevels =
    std::string(kLevelHeader) +
    "\n"
    "0,Meadow,Coin,Coin,0,0,Icons/Z0,true,Coin,0,\"Animals/Cat_01,Animals/Cat_02\",,0,true,Coin,0,"
    "false,0,true,Coin,0,\"Cat_01,Pegasus_SO\",Nurse,Gem,50,0,,Supplier,true,Coin,0,Speed,false,"
    "Coin,120,\"Items/Carrot\",1,2,3,4,5\n"
    ",,,,,,,,,,,,,,,,,1,false,Coin,-40,Cat_01,Nurse2,Gem,80,2,Oven,Crafter,false,Coin,300,,,,,,,,,,"
    "\n"
    ",,,,,1,Icons/Z1,false,Coin,500,,Thief,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n"
    "1,Burrow,Acorn,Coin,1000,0,Icons/B0,true,Acorn,0,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n";

TEST(GameTables, LevelsReadZonesWithTheirNestedAndKeyedRows) {
  LevelBlueprint levels;
  levels.DeserializeFromCsv(kLevels);
  ASSERT_EQ(levels.Count(), 2u);
  const LevelRecord& meadow = levels.GetDataById(0);
  ASSERT_EQ(meadow.Zones.Count(), 2u);
  const ZoneRecord& zone = meadow.Zones[0];
  EXPECT_EQ(zone.Customers, (std::vector<std::string>{"Animals/Cat_01", "Animals/Cat_02"}));
  ASSERT_EQ(zone.TableGroups.Count(), 1u);
  // Both rows feed one group: the second leaves TableGroupId empty but gives a TableId.
  ASSERT_EQ(zone.TableGroups[0].Tables.Count(), 2u);
  EXPECT_EQ(zone.TableGroups[0].Tables[0].TableAllowedCustomerTypes,
            (std::vector{CustomerRecord::Type::Cat_01, CustomerRecord::Type::Pegasus_SO}));
  ASSERT_EQ(zone.Workers.Count(), 2u);
  EXPECT_EQ(zone.Workers[1].WorkerId, "Nurse2");
  ASSERT_EQ(zone.Dispensers.Count(), 2u);
  // The 2 is the DispenserIndexInZone from the row and not a position, as the zone has just two
  // dispensers, under 0 and 2. TryGetValue returns a pointer, and [0] reads the record it points
  // to.
  EXPECT_EQ(zone.Dispensers.TryGetValue(2)[0].DispenserType, DispenserType::Crafter);
  EXPECT_EQ(zone.Dispensers.TryGetValue(2)[0].DispenserId, "Oven");
  EXPECT_EQ(zone.UpgradePois.TryGetValue("Speed")[0].UpgradePOICostAmount, 120);
  // The second row leaves the spawner cells empty, and empty cells add no record.
  ASSERT_EQ(zone.ObjectSpawnerRecord.Count(), 1u);
  EXPECT_FLOAT_EQ(zone.ObjectSpawnerRecord[0].SpawnRange, 5);
  EXPECT_EQ(meadow.Zones[1].Thieves, std::vector<std::string>{"Thief"});
  EXPECT_EQ(levels.GetDataById(1).DefaultSoftCurrencyId, "Acorn");
  // An unknown key throws, so a caller of GetDataById can't go on with a record that does not
  // exist.
  EXPECT_THROW(levels.GetDataById(7), data::InvalidDataError);
}

// Each purchasable row answers the price pad from its own columns.
TEST(GameTables, PurchaseObjectRecordsAnswerFromTheirOwnColumns) {
  // The cases below point into this table, so it has to outlive them.
  LevelBlueprint levels;
  levels.DeserializeFromCsv(kLevels);
  const LevelRecord& burrow = levels.GetDataById(1);
  const ZoneRecord& zone = levels.GetDataById(0).Zones[0];
  // Filled by hand to keep the test short. Nothing marks hire, step or order as open, and they are
  // expected to answer false.
  BusinessHireRecord hire;
  hire.HireCostType = "Gem";
  hire.HireCostAmount = 7;
  BusinessUpgradeRecord step;
  step.UpgradeCostType = "Coin";
  step.UpgradeCostAmount = 9;
  QueueTableRecord queue;
  queue.QueueTableIsPermanentOpened = true;
  queue.QueueTableCostType = "Coin";
  queue.QueueTableCostAmount = 11;
  OnlineOrderRecord order;
  order.BusinessCostType = "Gem";
  order.BusinessCostAmount = 12;
  // The record is held through its interface, so the checks see just what a price pad would see.
  struct Case {
    const char* name;
    const IPurchaseObjectRecord* record;
    bool open;
    std::string type;
    int amount;
  };
  // The level case uses Burrow because Meadow costs 0, which would not tell a price that was read
  // from one left at its default. The table has no column that opens a level for good, so the
  // answer there is false. Amounts other than 0 differ from case to case, so a mix-up between
  // records shows.
  const Case cases[] = {
      {"level", &burrow, false, "Coin", 1000},
      {"zone", &levels.GetDataById(0).Zones[1], false, "Coin", 500},
      {"table group", &zone.TableGroups[0], true, "Coin", 0},
      {"table", &zone.TableGroups[0].Tables[0], true, "Coin", 0},
      {"dispenser", zone.Dispensers.TryGetValue(2), false, "Coin", 300},
      {"upgrade point", zone.UpgradePois.TryGetValue("Speed"), false, "Coin", 120},
      {"hire", &hire, false, "Gem", 7},
      {"business upgrade", &step, false, "Coin", 9},
      {"queue table", &queue, true, "Coin", 11},
      {"online order", &order, false, "Gem", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.record->IsPermanentOpened(), c.open);
    EXPECT_EQ(c.record->CostType(), c.type);
    EXPECT_EQ(c.record->CostAmount(), c.amount);
  }
}

TEST(GameTables, ANegativeCostReadsAsZeroLoggedOncePerRow) {
  LogCapture log;
  LevelBlueprint levels;
  levels.DeserializeFromCsv(kLevels);
  const TableRecord& table = levels.GetDataById(0).Zones[0].TableGroups[0].Tables[1];
  // The field keeps the -40 from the sheet, and only CostAmount turns it into 0. Prices should
  // therefore be read through the method.
  EXPECT_EQ(table.TableCostAmount, -40);
  EXPECT_EQ(table.CostAmount(), 0);
  EXPECT_EQ(table.CostAmount(), 0);
  // Two calls, one line: the record complains the first time only, so a pad that asks again and
  // again does not flood the log.
  EXPECT_EQ(log.Count("negative cost amount -40"), 1);
}

TEST(GameTables, AnUnknownEnumerationNameIsTheReadersCellError) {
  LogCapture log;
  CustomerBlueprint customers;
  // Cat_03 is not a name of the enumeration. The bad cell makes the whole read throw, and no
  // half-read row stays in the table.
  EXPECT_THROW(customers.DeserializeFromCsv("CustomerType,Model,CarryingHeight,RewardType,"
                                            "RewardAmount\nCat_03,Animals/Cat,1,Coin,1\n"),
               std::exception);
  EXPECT_EQ(customers.Count(), 0u);
}

TEST(GameTables, WorkerAndStagePricesFollowTheLoadedLevelsSoftCurrency) {
  LogCapture log;
  // Both records carry Gem, a currency that is never the answer below, so their own column can't
  // be what decides.
  HireWorkerRecord worker;
  worker.WorkerCostType = "Gem";
  UpgradeStageRecord stage;
  stage.CurrencyType = "Gem";
  // With no level loaded the answer is an empty string, and each of the two calls logs a line.
  EXPECT_EQ(worker.CostType(), "");
  EXPECT_EQ(stage.GetCurrencyType(), "");
  EXPECT_EQ(log.Count("No level is loaded"), 2);
  {
    // The braces end the first controller before the second is built, as when one level gives way
    // to the next. The same two records then change their answer from Coin to Acorn, so they must
    // ask anew on each call and keep nothing.
    FakeLevelController meadow;
    meadow.currency = "Coin";
    EXPECT_EQ(worker.CostType(), "Coin");
    EXPECT_EQ(stage.GetCurrencyType(), "Coin");
  }
  FakeLevelController burrow;
  burrow.currency = "Acorn";
  EXPECT_EQ(worker.CostType(), "Acorn");
  EXPECT_EQ(stage.GetCurrencyType(), "Acorn");
}

TEST(GameTables, AMissingStatGivesMinusOneAndNamesIt) {
  // The last column holds pairs of stat and value, quoted when there is more than one. The second
  // row has no UpgradeType and so adds a stage to Speed. Stages are reached by position from 0, so
  // Level 2 is StageRecords[1].
  UpgradeBlueprint upgrades;
  upgrades.DeserializeFromCsv(
      "UpgradeType,Name,Icon,ShowPlace,Target,Level,Price,CurrencyType,Mesh,StatTypeToValue\n"
      "Speed,Fast,Icons/Speed,Menu,Worker,1,10,Coin,,MovementSpeed:1.5\n"
      ",,,,,2,20,Coin,,\"MovementSpeed:2,Capacity:4\"\n");
  const UpgradeRecord& speed = upgrades.GetDataById("Speed");
  EXPECT_EQ(speed.ShowPlace, UpgradeRecord::ShowType::Menu);
  EXPECT_EQ(speed.Target, TargetType::Worker);
  ASSERT_EQ(speed.StageRecords.Count(), 2u);
  EXPECT_FLOAT_EQ(speed.StageRecords[1].GetStatValue(StatType::Capacity), 4);
  // Capturing starts only now, so the log holds just what the failed lookups write.
  LogCapture log;
  EXPECT_FLOAT_EQ(speed.StageRecords[0].GetStatValue(StatType::Capacity), -1);
  // A record that was never filled behaves like one that lacks the stat: it gives -1 and logs the
  // name.
  BusinessUpgradeRecord step;
  EXPECT_FLOAT_EQ(step.GetStatValue(StatType::ServeSpeed), -1);
  EXPECT_EQ(log.Count("Can not find Capacity"), 1);
  EXPECT_EQ(log.Count("Can not find ServeSpeed"), 1);
}

TEST(GameTables, AStationWithoutUpgradeRowsHasAnEmptyUpgradeList) {
  // Stations are keyed twice, by ZoneId and then by their index in the zone. The second row leaves
  // both empty and adds a demand and an upgrade to the Shop. The third gives only the index, so it
  // opens station 1 in the same zone, and its empty upgrade cells leave that list empty.
  BusinessModelBlueprint stations;
  stations.DeserializeFromCsv(
      "ZoneId,BusinessModelIndexInZone,Icon,Name,BusinessIsPermanentOpened,BusinessCostType,"
      "BusinessCostAmount,Customers,MaxQueuingCustomers,HireCostType,HireCostAmount,DemandItemId,"
      "MinDemandNum,MaxDemandNum,UpgradeCostType,UpgradeCostAmount,StatTypeToValue\n"
      "0,0,Icons/Shop,Shop,true,Coin,0,Animals/Cat_01,3,Coin,40,Carrot,1,2,Coin,60,"
      "ServeSpeed:1.2\n"
      ",,,,,,,,,,,Bandage,1,1,Coin,90,ServeSpeed:1.5\n"
      ",1,Icons/Stall,Stall,false,Coin,100,Animals/Cat_01,2,Gem,5,HayBale,2,4,,,\n");
  const BusinessModelZoneRecord& zone = stations.GetDataById(0);
  ASSERT_EQ(zone.BusinessModelRecords.Count(), 2u);
  const BusinessModelRecord& shop = zone.BusinessModelRecords.TryGetValue(0)[0];
  EXPECT_EQ(shop.DemandInfoRecords.Count(), 2u);
  EXPECT_EQ(shop.UpgradeRecords.Count(), 2u);
  EXPECT_EQ(shop.HireRecord.CostAmount(), 40);
  EXPECT_FLOAT_EQ(shop.UpgradeRecords[1].GetStatValue(StatType::ServeSpeed), 1.5f);
  const BusinessModelRecord& stall = zone.BusinessModelRecords.TryGetValue(1)[0];
  EXPECT_TRUE(stall.UpgradeRecords.empty());
  EXPECT_EQ(stall.HireRecord.CostType(), "Gem");
  // Reading through the interface must reach the same record: a queue of 2 and a demand of 2 to 4.
  const ICustomerSpawnerRecord& spawner = stall;
  EXPECT_EQ(spawner.GetMaxQueuingCustomers(), 2);
  EXPECT_EQ(spawner.GetDemandInfoRecords()[0].MaxDemandNum, 4);
}

TEST(GameTables, NestedRecordsAndSheetsReadFromTheirRow) {
  PlayerSkinBlueprint skins;
  skins.DeserializeFromCsv(
      "Id,Title,Description,Avatar,ModelAssetPath,IsDefault,Target,TargetStat,ModifierOperator,"
      "ModifierMagnitude,TargetSlot,Mesh,Mesh_F\n"
      "Vet,Vet,The vet,Icons/Vet,Skins/Vet,true,Player,MovementSpeed,Multiply,1.2,Hat,Cap,CapF\n"
      ",,,,,,,ItemCarryCapacity,Add,2,,,\n");
  // Effect has no column of its own: its cells sit in the skin's row. The second row fills only
  // modifier cells, which gives two stat modifiers for one skin.
  const SkinRecord& vet = skins.GetDataById("Vet");
  EXPECT_TRUE(vet.IsDefault);
  ASSERT_EQ(vet.Effect.StatModifiers.Count(), 2u);
  EXPECT_EQ(vet.Effect.StatModifiers[1].TargetStat, StatType::ItemCarryCapacity);
  EXPECT_EQ(vet.Effect.VisualModifiers[0].TargetSlot, PartType::Hat);

  CrafterBlueprint crafters;
  crafters.DeserializeFromCsv(
      "Id,Icon,DelayBetweenOutputs,ProductionSpeed,MaxOutputCapacity,Upgrades,InputItemType,"
      "InputAmount,OutputItemType,OutputAmount,WorkerId,WorkerCostType,WorkerCostAmount\n"
      "Oven,Icons/Oven,0.5,1,8,\"Speed,Stack\",Carrot,2,Bandage,1,Baker,Coin,30\n"
      ",,,,,,HayBale,1,,,Baker2,Coin,60\n");
  // Each nested list grows only by the rows that fill its cells. The second row names an input and
  // a worker but no output, hence 2, 1 and 2.
  const CrafterRecord& oven = crafters.GetDataById("Oven");
  EXPECT_EQ(oven.Inputs.Count(), 2u);
  EXPECT_EQ(oven.Outputs.Count(), 1u);
  EXPECT_EQ(oven.Workers.Count(), 2u);
  EXPECT_EQ(oven.Upgrades, (std::vector<std::string>{"Speed", "Stack"}));

  SicknessBlueprint sicknesses;
  sicknesses.DeserializeFromCsv(
      "SicknessType,RequiredItem,SicknessParticleObject,AnimalRecordType,SicknessBehaviours\n"
      "Infection,Bandage,Fx/Infection,Kirin,Limp\n");
  EXPECT_EQ(sicknesses.GetDataById(SicknessType::Infection)
                .SicknessBehavioursOverride[0]
                .AnimalRecordType,
            CustomerRecord::Type::Kirin);

  // This sheet is laid out the other way round: each row names one field and gives its value, so
  // there is no key to look up.
  MiscParams misc;
  misc.DeserializeFromCsv(
      "Param,Value\nWelcomeBackMinLevel,2\nWelcomeBackBaseConstant,1.5\n"
      "WelcomeBackOfflineTimeMultiplier,\"60:1,3600:2\"\n");
  EXPECT_EQ(misc.WelcomeBackMinLevel, 2);
  // The cell is a list of pairs, read into a map: 3600 leads to 2.
  EXPECT_FLOAT_EQ(misc.WelcomeBackOfflineTimeMultiplier.at(3600), 2);
}

}  // namespace
}  // namespace zorrel::scene
