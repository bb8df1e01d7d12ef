/*
 * Checks the life of a zone: binding records to its parts, initialising them, being bought, and
 * calling couriers. Recording fakes write to one shared journal as the zone calls them, so a test
 * can compare the exact order of calls. The fixture builds zones over records it owns and collects
 * the unlock signals sent on its bus. Tests follow the order the zone needs: fill its lists, bind
 * it, initialise it, and for a closed zone allow the unlock before paying. Later tests use plain
 * zones to check pad places, the camera and logged errors.
 */
#include "scene/zones/Zone.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/async/CompletionSource.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/render/VirtualCamera.h"
#include "platform/sdk/ProgressionAnalyticsService.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/DispenserRecords.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/level/PhysicsDoorBehaviour.h"
#include "scene/signals/ProjectSignals.h"
#include "scene/spawners/BaseCustomerSpawner.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "scene/tables/TableZoneBehaviour.h"
#include "scene/upgrades/BaseUpgradePoiBehaviour.h"
#include "scene/workers/WorkerZoneController.h"
#include "scene/zones/ZoneOpenAnimation.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/crafters/TransformerDispenser.h"
#include "stations/dispensers/AutoFill_SupplierDispenser.h"
#include "stations/dispensers/SupplierDispenser.h"
#include "tests/scene/points/PointFixture.h"
#include "tests/support/world/WorldFakes.h"
#include "world/boosters/ObjectSpawner.h"
#include "world/hub/CustomerObjectBrain.h"
#include "world/signals/ObjectSignals.h"
#include "world/upgrades/PlayerUpgradeController.h"

namespace zorrel::scene {
namespace {

// What the zone told its parts, in order: every recording fake below writes here.
std::vector<std::string>* calls = nullptr;
// Does nothing without a journal, so parts that are called while no ZoneTest is set up can still
// use the recording fakes.
void Note(std::string what) {
  if (calls != nullptr)
    calls->push_back(std::move(what));
}

class RecordingWorkers final : public WorkerZoneController {
 public:
  using WorkerZoneController::WorkerZoneController;
  // Only records and does not call the base, so no worker is started by these tests.
  void Initialise() override { Note("workers"); }
};

// A zone whose worker roster records; it is still made through the container.
class RecordingZone final : public Zone {
 protected:
  std::unique_ptr<WorkerZoneController> CreateWorkerZoneController(di::Container& instantiator,
                                                                   ZoneData& data) override {
    // Noted before the container builds the object, so the entry marks when the zone asks for its
    // roster.
    Note("workers made");
    // The cast makes the argument's type Zone instead of RecordingZone. The worker records are
    // passed as the zone's own list, which a later test checks by address.
    return instantiator.Instantiate<RecordingWorkers>(data.WorkerInZoneData,
                                                      static_cast<Zone&>(*this));
  }
};

class RecordingGroup final : public TableZoneBehaviour {
 public:
  // Binding passes on to the real group, while Initialise below only notes the name. The same
  // split is used in the dispenser fakes, where the tests look at the bound data but need no
  // running station.
  void BindData(TableGroupData& data, scene::Zone& zone) override {
    Note(fmt::format("group {0} bound", data.Id));
    TableZoneBehaviour::BindData(data, zone);
  }
  void Initialise() override { Note(gameObject().name()); }
};

// The dispenser family: each records its own binding and its initialisation by name.
template <class Base>
class RecordingDispenser : public Base {
 public:
  // The explicit this-> is required because gameObject comes from a base that depends on the
  // template parameter.
  void Initialise() override { Note(this->gameObject().name()); }
};
class RecordingSupplier final : public RecordingDispenser<stations::SupplierDispenser> {
 public:
  void BindData(DispenserData& data) override {
    // Notes the index instead of the object's name, which keeps binding entries distinct from the
    // initialisation entries that carry names.
    Note(fmt::format("supplier {0} bound", DispenserIndexInZone));
    SupplierDispenser::BindData(data);
  }
};
class RecordingAutoFill final : public RecordingDispenser<stations::AutoFill_SupplierDispenser> {
 public:
  void SetAutoFillDispenserData(scene::AutoFillDispenserData& data, scene::Zone& zone) override {
    Note(fmt::format("auto-fill {0} bound", DispenserIndexInZone));
    AutoFill_SupplierDispenser::SetAutoFillDispenserData(data, zone);
  }
};
class RecordingCrafter final : public RecordingDispenser<stations::TransformerDispenser> {
 public:
  void SetCrafterData(scene::CrafterData& data, di::Container& instantiator,
                      scene::Zone& zone) override {
    Note(fmt::format("crafter {0} bound", DispenserIndexInZone));
    TransformerDispenser::SetCrafterData(data, instantiator, zone);
  }
};

class RecordingStation final : public stations::BusinessModelBrain {
 public:
  using stations::BusinessModelBrain::Initialise;
  // Goes straight to ObjectBrain and leaves out the BusinessModelBrain step between them. The
  // using line above keeps the base's other Initialise overloads visible, which this override
  // would otherwise hide.
  void Initialise(scene::Zone* zone) override {
    Note(gameObject().name());
    ObjectBrain::Initialise(zone);
  }
};

class RecordingUpgradePoint final : public BaseUpgradePoiBehaviour {
 public:
  // Both steps are recorded and then passed on, so the real point is bound and initialised too.
  void BindData(scene::Zone& zone, UpgradePoiData& data) override {
    Note(fmt::format("upgrade {0} bound", IndexInZone));
    BaseUpgradePoiBehaviour::BindData(zone, data);
  }
  void Initialise() override {
    Note(fmt::format("upgrade {0}", IndexInZone));
    BaseUpgradePoiBehaviour::Initialise();
  }
};

// The visitor spawners: a courier spawn waits for `courier` when asked to.
template <class Base>
class RecordingSpawner final : public Base {
 public:
  // Left unset, this keeps SpawnRandomCustomer suspended. The test decides when the courier
  // arrives, and with TrySetResult(nullptr) that none was made.
  async::CompletionSource<world::ObjectBrain*> courier;
  void Initialise(scene::Zone* /*zone*/) override { Note(this->gameObject().name()); }
  async::Task<world::ObjectBrain*> SpawnRandomCustomer() override { co_return co_await courier; }
};

class RecordingPickups final : public world::ObjectSpawner {
 public:
  void Initialise(scene::Zone& zone, const ObjectSpawnerRecord& record) override {
    // Reads the first object of the row, and at(0) throws on an empty list, so each spawner row in
    // these tests names at least one object.
    Note(fmt::format("{0} with {1}", gameObject().name(), record.Objects.at(0)));
    ObjectSpawner::Initialise(zone, record);
  }
};

class RecordingDoor final : public PhysicsDoorBehaviour {
 public:
  // Only opening is noted. A call that shuts the door leaves no journal entry but still reaches
  // the real door.
  void SetState(bool state) override {
    if (state)
      Note(gameObject().name());
    PhysicsDoorBehaviour::SetState(state);
  }
};

class RecordingAnimation final : public ZoneOpenAnimation {
 public:
  void OnZoneInitialised(scene::Zone& zone) override {
    // The state is read at the moment of the call, so the entry shows whether the zone already
    // counted as open when its look was set.
    Note(zone.IsOpen() ? "bought look" : "closed look");
  }
  void OnZoneOpened() override { Note("open animation"); }
};

class ZoneTest : public point_test::PointFixture {
 protected:
  // The signal is declared on the bus before the subscription is made. The bus is also bound in
  // the container, so objects built through it share the one the test listens to.
  ZoneTest() {
    calls = &journal;
    bus.DeclareSignal<UnlockZoneSignal>();
    container.Bind<di::SignalBus>().FromInstance(bus);
    unlocks = bus.Subscribe<UnlockZoneSignal>(
        [this](const UnlockZoneSignal& signal) { unlocked.push_back(signal.ZoneId); });
  }
  // Runs before the members and the base are torn down, so parts destroyed after this point no
  // longer write to the journal.
  ~ZoneTest() override { calls = nullptr; }

  // A zone over a record, its row priced 40 Coin (permanently open when asked).
  template <class T = Zone>
  T& MakeZone(ZoneRecord& row, ZoneData& data, int id, bool permanent, glm::vec3 position) {
    row.ZoneId = id;
    row.ZoneCostType = "Coin";
    row.ZoneCostAmount = 40;
    row.ZoneIsPermanentOpened = permanent;
    data.Id = id;
    // The record only points at its row, so the row must live as long as the data and the zone
    // that uses it.
    data.ZoneRecord = &row;
    // A permanent zone starts Opened, and any other starts Disabled. That is why tests that buy a
    // zone call SetUnlockState(true) before they pay.
    data.State.SetValue(permanent ? PoiState::Opened : PoiState::Disabled);
    T& zone = Make("Zone " + std::to_string(id)).AddComponent<T>();
    zone.transform().SetPosition(position);
    return zone;
  }
  template <class T = Zone>
  T& MakeZone(int i, bool permanent, glm::vec3 position) {
    // The number serves as array index and as zone id. Both arrays have two entries, so only 0 and
    // 1 are valid here.
    return MakeZone<T>(rows[i], records[i], i, permanent, position);
  }
  void Bind(Zone& zone, ZoneData& data, const CameraRecord* camera = nullptr) {
    zone.BindData(data, camera, container, wallet, bus);
  }
  void Bind(Zone& zone, int i, const CameraRecord* camera = nullptr) {
    Bind(zone, records[i], camera);
  }
  template <class T>
  T& Part(Zone& zone, const std::string& name) {
    // Parts become children of the zone's object, so a search through the zone's hierarchy can
    // find them as well as the lists.
    return Make(name, zone.gameObject()).AddComponent<T>();
  }
  // A zone holding one part of each kind, each with a record; the zone row has one spawner row.
  RecordingZone& FullZone(bool permanent) {
    RecordingZone& zone = MakeZone<RecordingZone>(0, permanent, {0, 0, 0});
    ZoneData& data = records[0];
    data.WorkerInZoneData.resize(2);
    // Ids 7 and 8 differ from the list positions 0 and 1, so a mix-up between id and position
    // would show in the journal.
    for (int id : {7, 8}) {
      data.TableGroups.emplace_back().Id = id;
      zone.tableZones.push_back(&Part<RecordingGroup>(zone, fmt::format("Tables {0}", id)));
    }
    auto& supplier = Part<RecordingSupplier>(zone, "Supplier");
    supplier.DispenserIndexInZone = 1;
    data.Dispensers[1].Id = 1;
    auto& crafter = Part<RecordingCrafter>(zone, "Crafter");
    crafter.DispenserIndexInZone = 2;
    data.Crafters[2].Id = 2;
    auto& autoFill = Part<RecordingAutoFill>(zone, "AutoFill");
    autoFill.DispenserIndexInZone = 3;
    data.AutoFillDispensers[3].Id = 3;
    // The list order is 3, 1, 2 by index, which differs from the order of creation and of the
    // indexes. The journal can therefore show that the zone walks its list.
    zone.dispensers = {&autoFill, &supplier, &crafter};
    zone.objectBrains = {&Part<RecordingStation>(zone, "Actor")};
    zone.businessModelBrains = {&Part<RecordingStation>(zone, "Station")};
    zone.businessSellingModelBrains = {&Part<RecordingStation>(zone, "Selling")};
    zone.onlineOrderModelBrains = {&Part<RecordingStation>(zone, "Online")};
    // Made outside the zone's object and given no station index, since its data belongs to the
    // zone that owns it.
    other = &Make("Other zone's station").AddComponent<RecordingStation>();
    zone.otherZonesBusinessModelBrains = {other};
    // Stations and selling stations look up their index in BusinessModels, online order stations
    // in OnlineOrders. Distinct numbers make a lookup in the wrong map visible.
    zone.businessModelBrains[0]->BusinessIndexInZone = 4;
    zone.businessSellingModelBrains[0]->BusinessIndexInZone = 5;
    zone.onlineOrderModelBrains[0]->BusinessIndexInZone = 6;
    data.BusinessModels[4].Id = 4;
    data.BusinessModels[5].Id = 5;
    data.OnlineOrders[6].Id = 6;
    // The upgrade points are put in no list: the zone has to find them among its children. Their
    // keys are strings, unlike the numbers of the stations.
    Part<RecordingUpgradePoint>(zone, "Desk").IndexInZone = "desk";
    Part<RecordingUpgradePoint>(zone, "Hire").IndexInZone = "hire";
    spawnerRow.Objects = {"Coin Booster"};
    rows[0].ObjectSpawnerRecord.emplace_back() = spawnerRow;
    zone.itemInZones = {&Part<RecordingPickups>(zone, "Pickups")};
    courier = &Part<RecordingSpawner<ShipperCustomerSpawner>>(zone, "Couriers");
    zone.animalSpawner = courier;
    zone.thiefSpawner = &Part<RecordingSpawner<HumanCustomerSpawner>>(zone, "Thieves");
    zone.physicsDoorBehaviours = {&Part<RecordingDoor>(zone, "Door")};
    // Sits on the zone's own object, not on a child like the other parts.
    zone.gameObject().AddComponent<RecordingAnimation>();
    return zone;
  }

  ZoneRecord rows[2];
  ZoneData records[2];
  ObjectSpawnerRecord spawnerRow;
  di::Container container;
  di::SignalBus bus;
  testing::FakeWallet wallet;
  std::vector<int> unlocked;
  // Declared after bus and unlocked, so it is destroyed before both, and the callback cannot run
  // on a list that is gone.
  Subscription unlocks;
  RecordingStation* other = nullptr;
  RecordingSpawner<ShipperCustomerSpawner>* courier = nullptr;
};

TEST_F(ZoneTest, BindingHandsEveryPartItsRecordInOrder) {
  engine::LogCapture log;
  RecordingZone& zone = FullZone(false);
  auto& stray = Part<RecordingSupplier>(zone, "Stray");
  // Index 5 has no dispenser record. BusinessModels does have a 5, so the two kinds of index must
  // not be mixed.
  stray.DispenserIndexInZone = 5;
  zone.dispensers.push_back(&stray);
  Bind(zone, 0);

  // The stray supplier has no entry: without a record it is never told to bind, and the zone
  // carries on with the crafter's and upgrade points' binding. Dispensers appear in list order.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"workers made", "group 7 bound", "group 8 bound",
                                      "auto-fill 3 bound", "supplier 1 bound", "crafter 2 bound",
                                      "upgrade desk bound", "upgrade hire bound"}));
  // The zone's id is 0, while the message counts from one and says blueprint 1.
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "Dispenser with index 5 not found in zone blueprint 1"));
  EXPECT_EQ(stray.Data, nullptr);

  ZoneData& data = records[0];
  ASSERT_NE(zone.GeneralWorkerZoneController(), nullptr);
  // Comparing addresses proves that the controller works on the zone's record itself and not on a
  // copy, so changes to the workers reach the stored data.
  EXPECT_EQ(&zone.GeneralWorkerZoneController()->GetWorkerDatas(), &data.WorkerInZoneData);
  auto* crafter = dynamic_cast<stations::TransformerDispenser*>(zone.dispensers[2]);
  ASSERT_NE(crafter->TechnicianController(), nullptr);
  EXPECT_EQ(&crafter->TechnicianController()->GetWorkerDatas(),
            &data.Crafters[2].WorkerInCrafterData);
  EXPECT_EQ(zone.businessModelBrains[0]->BusinessModelData(), &data.BusinessModels[4]);
  EXPECT_EQ(zone.businessSellingModelBrains[0]->BusinessModelData(), &data.BusinessModels[5]);
  EXPECT_EQ(zone.onlineOrderModelBrains[0]->BusinessModelData(), &data.OnlineOrders[6]);
  EXPECT_EQ(other->BusinessModelData(), nullptr) << "another zone binds its own stations";
  // The combined list holds the zone's own station first and then the one served from elsewhere,
  // although binding gave data only to the first.
  EXPECT_EQ(zone.BusinessModelBrains(),
            (std::vector<stations::BusinessModelBrain*>{zone.businessModelBrains[0], other}));
  EXPECT_EQ(zone.SecretaryBehaviours().size(), 2u);
}

TEST_F(ZoneTest, AnOpenZoneInitialisesItsPartsInOrderAndSwingsItsDoorsAFrameLater) {
  RecordingZone& zone = FullZone(true);
  Bind(zone, 0);
  // Drops the binding entries, so only initialisation is compared.
  journal.clear();
  zone.Initialise();
  // Here the other zone's station is initialised along with the zone's own, unlike in binding.
  // Workers come after all stations and upgrade points. The door is missing because it opens a
  // frame later.
  const std::vector<std::string> opened{"bought look",
                                        "AutoFill",
                                        "Supplier",
                                        "Crafter",
                                        "Couriers",
                                        "Actor",
                                        "Station",
                                        "Other zone's station",
                                        "Selling",
                                        "Online",
                                        "Pickups with Coin Booster",
                                        "Tables 7",
                                        "Tables 8",
                                        "upgrade desk",
                                        "upgrade hire",
                                        "workers",
                                        "Thieves"};
  EXPECT_EQ(journal, opened);
  Step();
  std::vector<std::string> withDoor = opened;
  withDoor.push_back("Door");
  EXPECT_EQ(journal, withDoor);
  // Three more frames add nothing, so the delayed opening happens once and does not repeat.
  Step(3);
  EXPECT_EQ(journal, withDoor);
  EXPECT_TRUE(zone.physicsDoorBehaviours[0]->IsActive());
}

TEST_F(ZoneTest, DoorsOfAZoneGoneBeforeTheNextFrameStayShut) {
  RecordingZone& zone = FullZone(true);
  PhysicsDoorBehaviour* door = zone.physicsDoorBehaviours[0];
  Bind(zone, 0);
  zone.Initialise();
  journal.clear();
  // Destroys only the Zone component, not its object. The door on the child object survives, so it
  // can still be asked whether it opened.
  engine::Object::DestroyImmediate(&zone);
  Step(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(door->IsActive());
}

TEST_F(ZoneTest, BuyingAZoneOpensItsPartsBeforeItsAnimationAndReportsItsProgressionOnce) {
  auto& analytics = sdk::ProgressionAnalyticsService::Current();
  analytics.Initialize();
  Step();
  // The analytics service is shared beyond this test, so events are counted from here and not from
  // zero.
  const std::size_t before = analytics.ProgressionEvents().size();
  RecordingZone& zone = FullZone(false);
  zone.optionalProgressionEvent.emplace("", "zone_1", "");
  Bind(zone, 0);
  zone.Initialise();
  zone.SetUnlockState(true);
  journal.clear();
  // 40 is the full price in the row. The two completions that follow must not open the zone,
  // report or signal a second time.
  zone.PlaceCurrency(40);
  zone.OnPurchaseCompleted();
  zone.OnPurchaseCompleted();  // the ad button after the last payment
  ASSERT_FALSE(journal.empty());
  // The journal begins with the first dispenser and ends with the animation, so the parts are
  // already running when the opening is shown.
  EXPECT_EQ(journal.front(), "AutoFill");
  EXPECT_EQ(journal.back(), "open animation");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "open animation"), 1);
  EXPECT_EQ(unlocked, (std::vector<int>{0}));

  const auto& events = analytics.ProgressionEvents();
  // Exactly two new events are allowed, one start and one completion. A repeated completion would
  // make it before + 3.
  ASSERT_EQ(events.size(), before + 2);
  EXPECT_EQ(events[before].status, sdk::ProgressionStatus::Start);
  EXPECT_EQ(events[before + 1].status, sdk::ProgressionStatus::Complete);
  EXPECT_EQ(events[before + 1].progression01, "level_1");
  EXPECT_EQ(events[before + 1].progression02, "zone_1");
}

TEST_F(ZoneTest, UpgradePointsWithoutARecordGetOneOfTheirOwnId) {
  Zone& zone = MakeZone(0, false, {0, 0, 0});
  auto& kept = Part<BaseUpgradePoiBehaviour>(zone, "Desk");
  kept.IndexInZone = "desk";
  auto& fresh = Part<BaseUpgradePoiBehaviour>(zone, "Hire");
  fresh.IndexInZone = "hire";
  // An inactive point is left out of the zone's points and gets no record, which is why two of
  // each are expected below.
  Part<BaseUpgradePoiBehaviour>(zone, "Stored").gameObject().SetActive(false);
  UpgradePoiRecord deskRow;
  deskRow.UpgradePOIId = "desk";
  records[0].UpgradePois["desk"].UpgradePoiRecord = &deskRow;
  // Money already placed must survive binding: an existing record is used as it is, not replaced
  // by a new one.
  records[0].UpgradePois["desk"].PlacedCurrencyAmount = 12;
  Bind(zone, 0);

  EXPECT_EQ(zone.SecretaryBehaviours(), (std::vector<BaseUpgradePoiBehaviour*>{&kept, &fresh}));
  ASSERT_EQ(records[0].UpgradePois.size(), 2u);
  EXPECT_EQ(kept.Data, &records[0].UpgradePois["desk"]);
  EXPECT_EQ(kept.Data->PlacedCurrencyAmount, 12);
  // Uses at() because operator[] would insert a missing entry and hide that binding had not made
  // it.
  const UpgradePoiData& made = records[0].UpgradePois.at("hire");
  EXPECT_EQ(fresh.Data, &made);
  EXPECT_EQ(made.StringId, "hire");
  ASSERT_NE(made.UpgradePoiRecord, nullptr);
  EXPECT_EQ(made.UpgradePoiRecord->UpgradePOIId, "hire");
  EXPECT_EQ(fresh.Zone(), &zone);
}

TEST_F(ZoneTest, ListsOfOtherLengthsPairTheShorterAndSayWhat) {
  struct Case {
    int groups, groupRecords, spawners, spawnerRows;
    const char* message;  // null: nothing logged
  };
  // Either list may be the longer one. With 2 groups and 1 record, one group is bound and one is
  // left alone, and the error gives both counts. Equal lengths log nothing about pairing.
  for (const Case c :
       {Case{2, 1, 0, 0, "has 2 table groups for 1 table group records"},
        Case{1, 2, 0, 0, "has 1 table groups for 2 table group records"},
        Case{0, 0, 2, 1, "has 2 pickup spawners for 1 spawner rows"}, Case{1, 1, 1, 1, nullptr}}) {
    engine::LogCapture log;
    // Fresh row and data for each case, so the lists of one case do not add to the next.
    ZoneRecord row;
    ZoneData data;
    // The zone is permanently open, because the pickup spawners have to be initialised for their
    // pairing to be counted.
    RecordingZone& zone = MakeZone<RecordingZone>(row, data, 0, true, {0, 0, 0});
    for (int i = 0; i < c.groupRecords; ++i)
      data.TableGroups.emplace_back().Id = i;
    for (int i = 0; i < c.groups; ++i)
      zone.tableZones.push_back(&Part<RecordingGroup>(zone, fmt::format("Tables {0}", i)));
    spawnerRow.Objects = {"Coin Booster"};
    for (int i = 0; i < c.spawnerRows; ++i)
      row.ObjectSpawnerRecord.emplace_back() = spawnerRow;
    for (int i = 0; i < c.spawners; ++i)
      zone.itemInZones.push_back(&Part<RecordingPickups>(zone, fmt::format("Pickups {0}", i)));
    journal.clear();
    Bind(zone, data);
    zone.Initialise();
    // Groups are counted by their binding entry, spawners by their initialisation entry, since
    // that is where each kind gets its record. No other part here writes an entry ending in
    // "bound".
    const int groups = static_cast<int>(std::count_if(
        journal.begin(), journal.end(), [](const std::string& s) { return s.ends_with("bound"); }));
    const int spawners =
        static_cast<int>(std::count_if(journal.begin(), journal.end(), [](const std::string& s) {
          return s.starts_with("Pickups");
        }));
    EXPECT_EQ(groups, std::min(c.groups, c.groupRecords)) << c.groups << "/" << c.groupRecords;
    EXPECT_EQ(spawners, std::min(c.spawners, c.spawnerRows)) << c.spawners << "/" << c.spawnerRows;
    if (c.message != nullptr) {
      EXPECT_TRUE(log.Contains(engine::LogType::Error, c.message)) << c.message;
    } else {
      EXPECT_FALSE(log.Contains(engine::LogType::Error, "are paired"));
    }
    // Done inside the loop while row and data still exist, since the zone refers to both.
    engine::Object::DestroyImmediate(&zone.gameObject());
  }
}

// The courier call: a courier sent for the customer, or a reason why none is.
TEST_F(ZoneTest, ACourierIsSentForTheCustomerOnceItIsThere) {
  struct Case {
    const char* name;
    bool spawner;
    bool courierMade;
    bool zoneDies;
    const char* logged;  // null: nothing
  };
  for (const Case c : {Case{"sent", true, true, false, nullptr},
                       Case{"no spawner", false, true, false, "has no courier spawner"},
                       Case{"no courier", true, false, false, "the spawner made none"},
                       Case{"zone gone", true, true, true, nullptr}}) {
    engine::LogCapture log;
    Zone& zone = Make("Zone").AddComponent<Zone>();
    // A null spawner is the case in which the zone has nobody to ask. Otherwise it sits on an
    // object of its own, so it outlives a zone destroyed during the call.
    auto* spawner = c.spawner
                        ? &Make("Couriers").AddComponent<RecordingSpawner<ShipperCustomerSpawner>>()
                        : nullptr;
    zone.animalSpawner = spawner;
    auto& cat = Make("Cat").AddComponent<world::CustomerObjectBrain>();
    auto& brain = Make("Courier").AddComponent<world::ObjectBrain>();
    brain.Initialise();
    std::vector<world::CustomerObjectBrain*> fetched;
    // Must stay in scope until the checks are done, because the subscription lasts only as long as
    // this object.
    Subscription taking =
        brain.Subscribe<world::TakeCustomerSignal>([&fetched](world::TakeCustomerSignal& signal) {
          fetched.push_back(signal.CustomerObjectBrain);
        });

    // The call runs up to the spawner's unfinished task and waits there. With no spawner there is
    // nothing to wait for.
    async::Task<> call = zone.CallShipper(cat);
    Step();
    EXPECT_TRUE(fetched.empty()) << c.name << ": the courier is not there yet";
    // Destroys the zone while its call is still waiting. When the courier then arrives, the call
    // must end without sending it and without touching the zone.
    if (c.zoneDies)
      engine::Object::DestroyImmediate(&zone.gameObject());
    if (spawner != nullptr)
      spawner->courier.TrySetResult(c.courierMade ? &brain : nullptr);
    Step();
    const bool sent = c.spawner && c.courierMade && !c.zoneDies;
    EXPECT_EQ(fetched, sent ? std::vector<world::CustomerObjectBrain*>{&cat}
                            : std::vector<world::CustomerObjectBrain*>{})
        << c.name;
    // The call has to finish in all four cases, including the one whose zone is gone, so no caller
    // is left waiting.
    EXPECT_TRUE(call.IsDone()) << c.name;
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.Contains(engine::LogType::Error, c.logged)) << c.name;
    }
    // The zone-gone case has already destroyed this object, so it must not be destroyed again.
    if (!c.zoneDies)
      engine::Object::DestroyImmediate(&zone.gameObject());
  }
}

TEST_F(ZoneTest, AnOpenZoneNamesWhereItsClosedNeighboursPadStands) {
  Zone& first = MakeZone(0, true, {0, 0, 0});
  Zone& second = MakeZone(1, false, {20, 0, 0});
  engine::GameObject& place = Make("Zone 0/Zone 1 Pad");
  place.transform().SetPosition({8, 0, 3});
  // Place and neighbour are matched by position in the two lists: the first transform belongs to
  // the first linked zone.
  first.zonePurchaseTransforms = {&place.transform()};
  first.linkedZones = {&second};
  Bind(first, 0);
  Bind(second, 1);
  // The open zone goes first, since its Initialise writes the pad place into its neighbour before
  // that neighbour needs it.
  first.Initialise();
  second.Initialise();
  EXPECT_EQ(second.ZonePurchaseTransform, &place.transform());

  second.SetUnlockState(true);
  PurchaseAreaBehaviour* pad = second.PurchaseArea();
  ASSERT_NE(pad, nullptr);
  // The pad stands at the named place (8, 0, 3) and not at the second zone's own position (20, 0,
  // 0).
  EXPECT_EQ(pad->transform().position(), glm::vec3(8, 0, 3));
  EXPECT_EQ(pad->amountText->text(), "40");
}

TEST_F(ZoneTest, AClosedZoneNobodyPlacedPutsItsPadAtItselfAndSaysSo) {
  engine::LogCapture log;
  Zone& zone = MakeZone(1, false, {20, 0, 5});
  Bind(zone, 1);
  zone.Initialise();
  // The missing place does not stop the sale: the pad is made at the zone's own position and the
  // gap is only logged.
  zone.SetUnlockState(true);
  ASSERT_NE(zone.PurchaseArea(), nullptr);
  EXPECT_EQ(zone.PurchaseArea()->transform().position(), glm::vec3(20, 0, 5));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "No open neighbour names a pad place"));
}

TEST_F(ZoneTest, PurchaseCaseListsOfOtherLengthsPairTheShorter) {
  engine::LogCapture log;
  Zone& first = MakeZone(0, true, {0, 0, 0});
  Zone& second = MakeZone(1, false, {20, 0, 0});
  engine::GameObject& place = Make("Place");
  // Two places for one zone: the first pair is kept and the surplus null entry never becomes a
  // case.
  first.zonePurchaseTransforms = {&place.transform(), nullptr};
  first.linkedZones = {&second};
  Bind(first, 0);
  ASSERT_EQ(first.zonePurchaseCases.size(), 1u);
  EXPECT_EQ(first.zonePurchaseCases[0].linkedZone, &second);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "has 2 pad places for 1 zones"));
}

TEST_F(ZoneTest, BuyingAZoneFiresOneSignalHoweverOftenItIsCompleted) {
  Zone& zone = MakeZone(1, false, {0, 0, 0});
  engine::GameObject& floor = Make("Floor");
  engine::GameObject& fence = Make("Fence");
  zone.openedObjects = {&floor};
  zone.disabledObjects = {&fence};
  Bind(zone, 1);
  zone.Initialise();
  // A closed zone shows its disabledObjects and hides its openedObjects. Buying it swaps the two.
  EXPECT_TRUE(fence.activeSelf());
  EXPECT_FALSE(floor.activeSelf());
  zone.SetUnlockState(true);

  zone.PlaceCurrency(40);
  zone.OnPurchaseCompleted();
  zone.OnPurchaseCompleted();  // the ad button after the last payment
  // Full payment plus two completions yields a single signal, which carries the zone's id.
  EXPECT_EQ(unlocked, (std::vector<int>{1}));
  EXPECT_EQ(records[1].State.Value(), PoiState::Opened);
  EXPECT_TRUE(floor.activeSelf());
  EXPECT_FALSE(fence.activeSelf());
  // Gives the animations time to finish. The pad is then inactive, and the floor, which was active
  // at once, is back at full scale.
  StepSeconds(0.6f);
  EXPECT_FALSE(zone.PurchaseArea()->gameObject().activeSelf());  // shrunk away
  EXPECT_EQ(floor.transform().localScale(), glm::vec3(1));
}

TEST_F(ZoneTest, TheCameraRowPlacesTheZoneCamera) {
  Zone& zone = MakeZone(0, true, {0, 0, 0});
  auto& cam = Make("Cam").AddComponent<render::VirtualCamera>();
  zone.zoneCam = &cam;
  CameraRecord camera;
  camera.PositionX = 1;
  camera.PositionY = 12;
  camera.PositionZ = -8;
  camera.LensFOV = 38;
  // Only the Y offset is set, so the expected follow offset has zero for the other two axes.
  camera.FollowOffsetY = 10;
  Bind(zone, 0, &camera);
  EXPECT_EQ(cam.transform().position(), glm::vec3(1, 12, -8));
  EXPECT_EQ(cam.fieldOfView, 38);
  EXPECT_EQ(cam.followOffset, glm::vec3(0, 10, 0));
}

TEST_F(ZoneTest, MoneyForAZoneWithoutStackIsLogged) {
  engine::LogCapture log;
  Zone& zone = MakeZone(0, true, {0, 0, 0});
  Bind(zone, 0);
  // The zone has no stack to put the money on, so the call must return normally and name the lost
  // amount in the log.
  zone.OnMoneyAdded(12);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no money stack: 12 money is lost"));
}

}  // namespace
}  // namespace zorrel::scene
