// A level controller over small tables written in the test, with a wallet, a screen manager,
// zones, doors and a level view that write what they are asked into one journal.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/logging/LogService.h"
#include "data/blueprint/BlueprintReaderManager.h"
#include "data/master/MasterDataManager.h"
#include "data/records/PreferenceLocalDataServices.h"
#include "economy/wallet/Currency.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/di/Container.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/tutorial/BaseLevelTutorialBehaviour.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/DispenserRecords.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/blueprint/QueueTableRecord.h"
#include "scene/blueprint/UpgradeRecord.h"
#include "scene/blueprint/WorkerRecord.h"
#include "scene/level/LevelChangeZoneBehaviour.h"
#include "scene/level/LevelController.h"
#include "scene/level/LevelView.h"
#include "scene/views/AssetViewHolder.h"
#include "scene/zones/Zone.h"
#include "screens/IScreenManager.h"
#include "tests/core/PooledAssets.h"
#include "tests/scene/blueprint/LevelTableColumns.h"
#include "tests/support/HostFixture.h"
#include "tests/support/MasterDataFixture.h"
#include "tests/support/StubScreenManager.h"

namespace zorrel::scene::level_test {

// Number cells a row must hold once it has the key cell of a record: key column, its numbers.
using NumberCells = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Csv fills these in so that a test row names only the cells it cares about. The entry for Id
// gathers columns of several tables, and Csv skips those the header at hand doesn't have. A
// numeric column missing from this list stays empty unless the row gives it.
inline const NumberCells kNumberCells = {
    {"Level", {"LevelCostAmount"}},
    {"ZoneId", {"ZoneCostAmount", "ZoneIsPermanentOpened", "MaxQueuingCustomers"}},
    {"TableGroupId",
     {"TableGroupCostAmount", "TableGroupIsPermanentOpened", "TableGroupIsAllowedAdOpening"}},
    {"TableId", {"TableCostAmount", "TableIsPermanentOpened"}},
    {"WorkerId", {"WorkerCostAmount"}},
    {"DispenserIndexInZone", {"DispenserCostAmount", "DispenserIsPermanentOpened"}},
    {"UpgradePOIId", {"UpgradePOICostAmount", "UpgradePOIIsPermanentOpened"}},
    {"QueueTableIndexInZone",
     {"QueueTableCostAmount", "QueueTableIsPermanentOpened", "MaxQueuingCustomers"}},
    {"UpgradeType", {"Level", "Price"}},
    {"Id",
     {"DelayBetweenOutputs", "ProductionSpeed", "MaxOutputCapacity", "OutputCapacityLeftToProduce",
      "PositionX", "PositionY", "PositionZ", "RotationX", "RotationY", "RotationZ", "LensFOV",
      "FollowOffsetX", "FollowOffsetY", "FollowOffsetZ"}},
};

// A CSV text from a header and rows given as column-to-cell maps. Missing cells stay empty,
// except the numbers and flags of a record whose key cell the row holds: 0 and false.
inline std::string Csv(std::string_view header,
                       std::vector<std::map<std::string, std::string>> rows) {
  // The rows are a copy of the caller's, so the defaults can be written straight into them.
  for (auto& row : rows) {
    for (const auto& [key, numbers] : kNumberCells) {
      // A row without the key cell continues the record above it, so its numbers must stay empty.
      auto found = row.find(key);
      if (found == row.end() || found->second.empty())
        continue;
      for (const std::string& number : numbers) {
        // A cell the row already gives is kept, because try_emplace never overwrites. A row with
        // only TableId 1 gains TableCostAmount 0 and TableIsPermanentOpened false. The header is
        // searched as plain text, so a name found inside a longer column name may add a cell,
        // which is harmless as only real columns are written out.
        if (header.find(number) != std::string_view::npos)
          row.try_emplace(number, number.find("Is") != std::string::npos ? "false" : "0");
      }
    }
  }
  std::vector<std::string> columns;
  std::string text(header);
  std::size_t start = 0;
  while (start <= header.size()) {
    // The last column has no comma after it, so the search result is capped at the header's
    // length. For "Id,Icon" the pieces start at 0 and 3; the next start is 8, past the length of
    // 7, and the loop ends.
    const std::size_t end = std::min(header.find(',', start), header.size());
    columns.emplace_back(header.substr(start, end - start));
    start = end + 1;
  }
  text += "\n";
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0)
        text += ",";
      // Cells are looked up by column name, so a misspelt name in a row is dropped without notice.
      // Text is written as it stands: a cell that contains a comma has to bring its own quotes.
      auto found = row.find(columns[i]);
      if (found != row.end())
        text += found->second;
    }
    text += "\n";
  }
  return text;
}

// Csv takes both the columns and their order from these headers, so a column must be added here
// before a row can fill it.
inline constexpr std::string_view kCrafterHeader =
    "Id,Icon,DelayBetweenOutputs,ProductionSpeed,MaxOutputCapacity,Upgrades,InputItemType,"
    "InputAmount,OutputItemType,OutputAmount,WorkerId,WorkerCostType,WorkerCostAmount";
inline constexpr std::string_view kWorkerHeader = "Id,Title,Description,Avatar,ModelAssetPath";
inline constexpr std::string_view kUpgradeHeader =
    "UpgradeType,Name,Icon,ShowPlace,Target,Level,Price,CurrencyType,Mesh,StatTypeToValue";
inline constexpr std::string_view kAutoFillHeader =
    "Id,Icon,DelayBetweenOutputs,ProductionSpeed,OutputCapacityLeftToProduce,MaxOutputCapacity,"
    "OutputItemType,OutputAmount";
inline constexpr std::string_view kQueueHeader =
    "ZoneId,Icon,QueueTableIndexInZone,QueueTableIsPermanentOpened,QueueTableCostType,"
    "QueueTableCostAmount,Customers,MaxQueuingCustomers,DemandItemId,MinDemandNum,MaxDemandNum";
inline constexpr std::string_view kCameraHeader =
    "Id,PositionX,PositionY,PositionZ,RotationX,RotationY,RotationZ,LensFOV,FollowOffsetX,"
    "FollowOffsetY,FollowOffsetZ";
// ReadTables reads this table and the online orders with a header and no rows, so no zone gets
// either kind of station.
inline constexpr std::string_view kBusinessHeader =
    "ZoneId,BusinessModelIndexInZone,Icon,Name,BusinessIsPermanentOpened,BusinessCostType,"
    "BusinessCostAmount,Customers,MaxQueuingCustomers,HireCostType,HireCostAmount,DemandItemId,"
    "MinDemandNum,MaxDemandNum,UpgradeCostType,UpgradeCostAmount,StatTypeToValue";
inline constexpr std::string_view kOnlineHeader =
    "ZoneId,BusinessModelIndexInZone,Icon,Name,BusinessIsPermanentOpened,BusinessCostType,"
    "BusinessCostAmount,Customers,MaxQueuingCustomers,HireCostType,HireCostAmount,"
    "OnlineOrderMaxItemDemand,OnlineOrderCountDown,OnlineOrderGemToFinishOrder,"
    "OnlineOrderTimeToNext,OnlineOrderGemToNextOrder,DemandItemId,MinDemandNum,MaxDemandNum,"
    "UpgradeCostType,UpgradeCostAmount,StatTypeToValue,RewardId,RewardNumber,RewardType";

using Row = std::map<std::string, std::string>;

// The sample of these tests: level 0 (Meadow) with a full first zone and a closed second one,
// levels 1 and 2 (Burrow) with one zone each.
inline std::vector<Row> MeadowRows() {
  // The second and third rows leave ZoneId empty and so extend zone 0. Together the first three
  // rows give it three workers, three dispensers and one table group with two tables. The fourth
  // row opens a new zone.
  return {
      {{"Level", "0"},
       {"SceneName", "Meadow"},
       {"DefaultSoftCurrencyId", "Coin"},
       {"LevelCostType", "Coin"},
       {"LevelCostAmount", "0"},
       {"ZoneId", "0"},
       {"ZoneIcon", "Icons/Zone0"},
       {"ZoneIsPermanentOpened", "true"},
       {"ZoneCostType", "Coin"},
       {"TableGroupId", "0"},
       {"TableGroupIsPermanentOpened", "true"},
       {"TableId", "0"},
       {"TableIsPermanentOpened", "true"},
       {"WorkerId", "Nurse"},
       {"DispenserIndexInZone", "0"},
       {"DispenserId", "Shelf"},
       {"DispenserType", "Supplier"},
       {"DispenserIsPermanentOpened", "true"},
       {"UpgradePOIId", "Speed"},
       {"UpgradePOIIsPermanentOpened", "false"}},
      {{"TableId", "1"},
       {"TableIsPermanentOpened", "false"},
       {"WorkerId", "Nurse"},
       {"DispenserIndexInZone", "1"},
       {"DispenserId", "Oven"},
       {"DispenserType", "Crafter"},
       {"DispenserIsPermanentOpened", "false"}},
      {{"WorkerId", "Nurse"},
       {"DispenserIndexInZone", "2"},
       {"DispenserId", "Well"},
       {"DispenserType", "AutoFillSupplier"},
       {"DispenserIsPermanentOpened", "true"}},
      {{"ZoneId", "1"},
       {"ZoneIcon", "Icons/Meadow1"},
       {"ZoneIsPermanentOpened", "false"},
       {"ZoneCostType", "Coin"},
       {"ZoneCostAmount", "40"}},
  };
}
inline std::vector<Row> OtherLevelRows() {
  // Level 1 is the one with another currency, Acorn. Amounts left out here become 0, since each
  // row holds its Level and ZoneId keys.
  return {
      {{"Level", "1"},
       {"SceneName", "Burrow"},
       {"DefaultSoftCurrencyId", "Acorn"},
       {"ZoneId", "0"},
       {"ZoneIsPermanentOpened", "true"}},
      {{"Level", "2"},
       {"SceneName", "Burrow"},
       {"DefaultSoftCurrencyId", "Coin"},
       {"ZoneId", "0"},
       {"ZoneIsPermanentOpened", "true"}},
  };
}

// A fresh set of rows per instance, so a test can edit its copy before passing it to Start without
// touching other tests.
struct Tables {
  std::vector<Row> levels;
  std::vector<Row> crafters;
  Tables() {
    levels = MeadowRows();
    // The other levels go after Meadow's rows. A row without a Level continues the level above it,
    // so the rows of one level have to stay together.
    for (Row& row : OtherLevelRows())
      levels.push_back(row);
    // The inner quotes keep the two upgrade names in one cell. The second row has no Id and adds a
    // second worker to the oven.
    crafters = {{{"Id", "Oven"},
                 {"Icon", "Icons/Oven"},
                 {"Upgrades", "\"OvenSpeed,OvenSize\""},
                 {"WorkerId", "Nurse"}},
                {{"WorkerId", "Nurse"}}};
  }
};

// Remembers credits and refuses payments. No balance is ever kept: added amounts go only into the
// list, and GetAllBalances stays empty.
class FakeWallet final : public economy::IWalletManager {
 public:
  // Each call in order, including those with an amount of 0.
  std::vector<std::pair<std::string, int>> added;
  economy::Currency* Get(const std::string&) override { return nullptr; }
  const economy::ResourceRecord& GetStaticData(const std::string&) const override {
    // A reference has to be returned and there is no record to give, so a call ends the test with
    // an exception.
    throw std::logic_error("not in these tests");
  }
  const std::map<std::string, economy::Currency>& GetAllBalances() const override {
    return balances_;
  }
  bool CanPay(const std::string&, int) const override { return false; }
  void Add(const std::string& currencyId, int value) override {
    added.emplace_back(currencyId, value);
  }
  bool Pay(const std::string&, int) override { return false; }
  // Hands back the whole amount asked for and records nothing.
  int TryPay(const std::string&, int value) override { return value; }
  // An empty subscription: handlers are dropped, so code that waits for a currency change hears
  // nothing from this wallet.
  Subscription OnAddedCurrency(CurrencyHandler) override { return {}; }
  Subscription OnRemovedCurrency(CurrencyHandler) override { return {}; }

 private:
  std::map<std::string, economy::Currency> balances_;
};

// Keeps the type and model of each screen asked for instead of showing it. The using-declaration
// is needed because the override would otherwise hide the base class's other OpenScreen overloads.
class FakeScreens final : public zorrel::testing::StubScreenManager {
 public:
  std::vector<std::pair<std::type_index, std::any>> opened;

  using StubScreenManager::OpenScreen;
  // The model is moved into the list, so a test reads it from there and casts it to its exact
  // type. The task yields a null presenter, which callers have to cope with.
  async::Task<screens::IScreenPresenter*> OpenScreen(const screens::ScreenType& screenType,
                                                     ModelOpening opening) override {
    opened.emplace_back(screenType.type, std::move(opening.model));
    co_return nullptr;
  }
};

// Zones, doors, the tutorial and the view write what they are told into this.
inline std::vector<std::string>& Journal() {
  // One list for the whole process, shared by all the fakes, so entries from different objects
  // keep their true order. It outlives a test, which is why the LevelFixture constructor clears
  // it.
  static std::vector<std::string> journal;
  return journal;
}

// Binds like a real zone but only notes its initialisation, and answers the item searches with
// whatever the test has set. The label tells zones apart in the journal.
class FakeZone final : public Zone {
 public:
  std::string label;
  const CameraRecord* camera = nullptr;
  bool hasRequiredItem = false;
  world::ObjectBrain* demand = nullptr;
  void BindData(ZoneData& data, const CameraRecord* cameraRecord, di::Container& instantiator,
                economy::IWalletManager& walletManager, di::SignalBus& signalBus) override {
    // The real binding runs first, so an exception in it leaves no entry behind.
    Zone::BindData(data, cameraRecord, instantiator, walletManager, signalBus);
    camera = cameraRecord;
    Journal().push_back("bind " + label);
  }
  // The base class is not called, so the real initialisation doesn't run.
  void Initialise() override { Journal().push_back("initialise " + label); }
  bool HasObjectRequiredItem() override { return hasRequiredItem; }
  world::ObjectBrain* GetObjectDemand() override { return demand; }
};

// The data is bound for real, while the state step is only written down. The journal then shows
// both the order of the two and which level the door leads to.
class FakeDoor final : public LevelChangeZoneBehaviour {
 public:
  void BindData(LevelData& data) override {
    LevelChangeZoneBehaviour::BindData(data);
    Journal().push_back("door " + std::to_string(data.Id));
  }
  void InitialisePoiState() override { Journal().push_back("door state"); }
};

// Notes when it is called and uses none of its arguments, so a test can place the tutorial among
// the zone and door entries.
class FakeTutorial final : public progression::BaseLevelTutorialBehaviour {
 public:
  void Initialise(LevelController&, economy::IWalletManager&, di::SignalBus&) override {
    Journal().push_back("tutorial");
  }
  void OnGameLoaded() override { Journal().push_back("tutorial game loaded"); }
};

class FakeView final : public LevelView {
 public:
  // Set by a test to make the next unload throw.
  bool failUnload = false;
  void Unload() override {
    // Written before the possible exception, so even a failed unload shows in the journal. The
    // base class's own unload is not called.
    Journal().push_back("view unload");
    if (failUnload)
      throw std::runtime_error("the view could not unload");
  }
};

// Owns everything a LevelController is built from and keeps the record it works on within reach.
// Call BindInScene first if the scene needs more services, then Start. Start can be called again,
// for instance with a record passed through Saved and Reread, to act out a later run over the same
// host.
class LevelFixture : public testing::MasterDataFixture {
 protected:
  // The level scenes load from the repository's own documents.
  LevelFixture() : MasterDataFixture({.dataPath = testing::AssetsDir()}) { Journal().clear(); }
  // The controller goes while the run still holds its tweens and scenes.
  void TearDown() override {
    // The controller's own messages are printed only for a failed test, where they often explain
    // the failure.
    if (HasFailure()) {
      for (const auto& entry : log.Entries())
        std::cerr << "logged: " << entry.message << '\n';
    }
    controller.reset();
    HostFixture::TearDown();
  }

  // Only the level and crafter rows vary from test to test. The rest are fixed and hold just what
  // those rows refer to: the Nurse, the oven's two upgrades, the Well, one queue table for zone 0
  // and one camera. A test row that names anything else needs its record added here.
  void ReadTables(const Tables& tables) {
    levels.DeserializeFromCsv(Csv(kLevelHeader, tables.levels));
    crafters.DeserializeFromCsv(Csv(kCrafterHeader, tables.crafters));
    workers.DeserializeFromCsv(Csv(kWorkerHeader, {{{"Id", "Nurse"}, {"Avatar", "Icons/Nurse"}}}));
    // Both upgrades have a single row at level 1, and Csv fills their Price with 0.
    upgrades.DeserializeFromCsv(Csv(kUpgradeHeader, {{{"UpgradeType", "OvenSpeed"},
                                                      {"Icon", "Icons/OvenSpeed"},
                                                      {"ShowPlace", "Crafter"},
                                                      {"Target", "Crafter"},
                                                      {"Level", "1"}},
                                                     {{"UpgradeType", "OvenSize"},
                                                      {"Icon", "Icons/OvenSize"},
                                                      {"ShowPlace", "Crafter"},
                                                      {"Target", "Crafter"},
                                                      {"Level", "1"}}}));
    autoFills.DeserializeFromCsv(Csv(kAutoFillHeader, {{{"Id", "Well"}}}));
    queues.DeserializeFromCsv(Csv(kQueueHeader, {{{"ZoneId", "0"},
                                                  {"Icon", "Icons/Queue"},
                                                  {"QueueTableIndexInZone", "0"},
                                                  {"QueueTableIsPermanentOpened", "true"}}}));
    // The camera's other numbers become 0 because the row holds an Id.
    cameras.DeserializeFromCsv(Csv(kCameraHeader, {{{"Id", "0"}, {"LensFOV", "38"}}}));
    businessModels.DeserializeFromCsv(Csv(kBusinessHeader, {}));
    onlineOrders.DeserializeFromCsv(Csv(kOnlineHeader, {}));
  }

  // What the scene's container binds (add before the first Start): the level's points, stacks
  // and spawners ask it for their services.
  void BindInScene(std::function<void(di::Container&)> install) {
    // The list is read once, when the scene context is made. An installer added after that would
    // never run.
    sceneInstallers_.push_back(std::move(install));
  }

  // A controller over `tables` handed `data` (a first run when empty).
  LevelController& Start(std::shared_ptr<LevelProgressionData> data = nullptr,
                         const Tables& tables = Tables()) {
    // Does nothing on a second call, so every controller of one test shares the same scene
    // context.
    MakeSceneContext();
    // The previous controller has to go before the tables it was built over are read again.
    controller.reset();
    ReadTables(tables);
    if (!data)
      data = std::make_shared<LevelProgressionData>();
    // The test's own share is taken before the pointer is moved into the controller below.
    // Afterwards `data` is empty and `record` is the way to see what the controller changes.
    record = data;
    controller = std::make_unique<LevelController>(
        master, *holder, levels, container, workers, upgrades, crafters, autoFills, cameras, queues,
        businessModels, assets.library, wallet, bus, onlineOrders, screens);
    controller->InitializeData(std::move(data));
    return *controller;
  }

  // The record as the store would write it, and read back.
  serial::Json Saved() const { return serial::ToJson(*record); }
  static std::shared_ptr<LevelProgressionData> Reread(const serial::Json& json) {
    // Read into a new object, so only what the JSON holds comes back and anything kept just in
    // memory is lost, as after a restart.
    auto data = std::make_shared<LevelProgressionData>();
    serial::FromJson(json, *data);
    return data;
  }

  // Members are destroyed in reverse order, so the tables, the wallet and the screens declared
  // before the controller outlast it.
  testing::PooledAssets assets;
  di::Container container;
  LevelBlueprint levels;
  WorkerBlueprint workers;
  UpgradeBlueprint upgrades;
  CrafterBlueprint crafters;
  AutoFillDispenserBlueprint autoFills;
  CameraBlueprint cameras;
  QueueTableBlueprint queues;
  BusinessModelBlueprint businessModels;
  OnlineOrderBlueprint onlineOrders;
  FakeWallet wallet;
  FakeScreens screens;
  // Made while the fixture is constructed, after its base class has set up the host. The game
  // object owns the component, and the fixture only points to it.
  AssetViewHolder* holder = &Make("Views").AddComponent<AssetViewHolder>();
  // Null until the first Start, so Saved may be called only after it.
  std::shared_ptr<LevelProgressionData> record;
  std::unique_ptr<LevelController> controller;

 private:
  void MakeSceneContext() {
    // The installers run only once, so an existing context is kept as it is.
    if (sceneContext_ != nullptr)
      return;
    engine::GameObject& object = Make("SceneContext");
    object.SetActive(false);  // it builds its container as it wakes, with every installer
    sceneContext_ = &object.AddComponent<di::SceneContext>();
    // The scene's components that are injected as the context wakes read the tables from it.
    sceneContext_->AddInstaller(
        [this](di::Container& c) { c.Bind<CameraBlueprint>().FromInstance(cameras); });
    // These come after the camera binding, in the order the test added them.
    for (auto& install : sceneInstallers_)
      sceneContext_->AddInstaller(install);
    // Waking the object runs the installers, so nothing can be added from here on.
    object.SetActive(true);
  }

  std::vector<std::function<void(di::Container&)>> sceneInstallers_;
  di::SceneContext* sceneContext_ = nullptr;
};

}  // namespace zorrel::scene::level_test
