// The searches actors and stations make in their zone: free tables, demands, suppliers, selling
// stations and tills.
#include <gtest/gtest.h>

#include <set>

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "scene/tables/TableBehaviour.h"
#include "scene/tables/TableZoneBehaviour.h"
#include "scene/zones/Zone.h"
#include "stations/business/BusinessChargeItem.h"
#include "stations/business/BusinessItemStorage.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "tests/support/HostFixture.h"
#include "tests/support/world/WorldFakes.h"

namespace zorrel::scene {
namespace {

using testing::FakeDemand;
using testing::FakePoi;

// A shelf of one item that may have nothing ready.
class Shelf final : public stations::BaseDispenser {
 public:
  std::string item;
  bool open = true;
  // Ready affects only CanPickItem, so a shelf can be open and stock the right item yet have
  // nothing to hand out.
  bool ready = true;

  bool IsOpen() const override { return open; }
  bool SuppliesItem(const std::string& type) const override { return type == item; }
  bool CanPickItem(const std::string& type) const override { return ready && type == item; }
  // The whole amount is accepted, so an order placed here is not cut down by what the shelf holds.
  int MarkItemOrdered(const std::string&, int amount) override { return amount; }
};

class Stock final : public stations::BusinessItemStorage {
 public:
  int items = 0;
  // The count is whatever the test wrote to items, so a test can empty a station between two
  // searches.
  int CurrentItemCount() const override { return items; }
};

class StationPoint final : public stations::BusinessPurchaseObject {
 public:
  bool open = true;
  bool IsOpen() const override { return open; }
};

class ZoneQueriesTest : public testing::HostFixture {
 protected:
  ZoneQueriesTest() : zone(Make("Zone").AddComponent<Zone>()) {}

  // Appends the table to the group's list by hand, so the order of calls in a test is the order a
  // search meets the tables.
  TableBehaviour& Table(TableZoneBehaviour& group, const char* name) {
    auto& table = Make(name, group.gameObject()).AddComponent<TableBehaviour>();
    group.tableBehaviours.push_back(&table);
    return table;
  }
  TableZoneBehaviour& Group(const char* name) {
    auto& group = Make(name).AddComponent<TableZoneBehaviour>();
    zone.tableZones.push_back(&group);
    return group;
  }
  // A registered actor wanting `item`.
  world::ObjectBrain& Demand(const char* name, const char* item, bool busy) {
    engine::GameObject& object = Make(name);
    // The demand component is added before the brain, so it is already on the object when
    // InitController runs. Tests change required later to turn the same actor into one that needs
    // nothing.
    object.AddComponent<FakeDemand>().required = {{item, 1}};
    auto& brain = object.AddComponent<world::ObjectBrain>();
    brain.InitController();
    brain.MarkAsBusy(busy);
    zone.AddObjectDemand(&brain);
    return brain;
  }
  Shelf& AddShelf(const char* item) {
    auto& shelf = Make(item).AddComponent<Shelf>();
    shelf.item = item;
    zone.dispensers.push_back(&shelf);
    return shelf;
  }
  // A selling station of `item` holding `items`; with a till when asked.
  stations::BusinessModelBrain& Station(const char* item, int items, bool open, bool till) {
    // Stock, point and till all go on before the brain, so the object is complete when the brain
    // is added. Passing no till leaves out the BusinessChargeItem component altogether.
    engine::GameObject& object = Make(item);
    Stock& stock = object.AddComponent<Stock>();
    stock.allowedItem = item;
    stock.items = items;
    object.AddComponent<StationPoint>().open = open;
    if (till)
      object.AddComponent<stations::BusinessChargeItem>();
    return object.AddComponent<stations::BusinessModelBrain>();
  }

  Zone& zone;
};

// Starts from a zone without groups, where the amount, the first free table and the random one
// must cope with an empty list. Each of the first three tables then breaks exactly one condition:
// an animal placed, marked busy, or a closed point.
TEST_F(ZoneQueriesTest, AFreeTableIsOpenEmptyAndNotReservedAndIsFoundGroupByGroup) {
  EXPECT_FALSE(zone.HasFreeTable());
  EXPECT_EQ(zone.GetFreeTable(), nullptr);
  EXPECT_EQ(zone.GetRandomFreeTable(), nullptr);

  TableZoneBehaviour& first = Group("Group A");
  TableZoneBehaviour& second = Group("Group B");
  TableBehaviour& placed = Table(first, "Placed");
  placed.isAnimalPlaced = true;
  TableBehaviour& busy = Table(first, "Busy");
  busy.MarkAsBusy();
  TableBehaviour& closed = Table(second, "Closed");
  auto& point = Make("Closed Point").AddComponent<FakePoi>();
  // Tables without a poiObject count as open. Only this one is tied to a point, and that point
  // stays closed until the test opens it.
  closed.poiObject = &point;
  TableBehaviour& later = Table(second, "Later");
  TableBehaviour& last = Table(second, "Last");

  // Of five tables only Later and Last pass. Group A has no free table at all, so the search must
  // go on to Group B instead of giving up after the first group.
  EXPECT_EQ(zone.GetFreeTablesAmount(), 2);
  EXPECT_EQ(zone.GetFreeTable(), &later);
  std::set<TableBehaviour*> drawn;
  // Repeated draws collect the possible results in a set. If both tables are equally likely, the
  // chance that 40 draws miss one of them is 2 × 0.5^40, under one in 500 billion, so the
  // comparison is stable in practice.
  for (int i = 0; i < 40; ++i)
    drawn.insert(zone.GetRandomFreeTable());
  EXPECT_EQ(drawn, (std::set<TableBehaviour*>{&later, &last}));

  // Opening the point and taking the animal away frees Closed and Placed, so 2 becomes 4 while
  // Busy stays out. Placed now comes first because its group is searched first.
  point.open = true;
  placed.isAnimalPlaced = false;
  EXPECT_EQ(zone.GetFreeTablesAmount(), 4);
  EXPECT_EQ(zone.GetFreeTable(), &placed);
}

// High-priority customers come out last in, first out, while the others keep their order of
// arrival. The four are added mixed, so neither rule can be met by plain insertion order.
TEST_F(ZoneQueriesTest, WaitingCustomersAreTakenHighPriorityFirstSkippingBusyOnes) {
  auto& early = Make("Early").AddComponent<world::ObjectBrain>();
  auto& late = Make("Late").AddComponent<world::ObjectBrain>();
  auto& urgent = Make("Urgent").AddComponent<world::ObjectBrain>();
  auto& urgentLast = Make("Urgent Last").AddComponent<world::ObjectBrain>();
  zone.AddWaitingCustomerObject(&early, false);
  zone.AddWaitingCustomerObject(&urgent, true);
  zone.AddWaitingCustomerObject(&late, false);
  zone.AddWaitingCustomerObject(&urgentLast, true);
  EXPECT_EQ(zone.WaitingCustomerAmount(), 4);
  EXPECT_EQ(zone.GetFreeWaitingCustomerObject(), &urgentLast);
  // With both urgent customers busy the search falls through to the normal ones. They stay listed:
  // being busy hides a customer from the search but does not remove it.
  urgentLast.MarkAsBusy(true);
  urgent.MarkAsBusy(true);
  EXPECT_EQ(zone.GetFreeWaitingCustomerObject(), &early);
  zone.RemoveWaitingCustomerObject(&early);
  EXPECT_FALSE(zone.IsWaitingObject(&early));
  EXPECT_TRUE(zone.IsWaitingObject(&late));
  EXPECT_EQ(zone.GetFreeWaitingCustomerObject(), &late);
}

// The list holds pointers to brains that may be destroyed without being removed first. The search
// must step over such an entry and still reach the live customer behind it.
TEST_F(ZoneQueriesTest, AWaitingCustomerDestroyedWhileListedIsPassedOver) {
  engine::GameObject& goneObject = Make("Gone");
  auto& gone = goneObject.AddComponent<world::ObjectBrain>();
  auto& next = Make("Next").AddComponent<world::ObjectBrain>();
  zone.AddWaitingCustomerObject(&gone, false);
  zone.AddWaitingCustomerObject(&next, false);
  engine::Object::DestroyImmediate(&goneObject);
  EXPECT_EQ(zone.GetFreeWaitingCustomerObject(), &next);
  EXPECT_TRUE(zone.IsWaitingObject(&next));
}

// Builds up one condition at a time: a busy demand, one that needs nothing, one that needs hay,
// and last a shelf that can or cannot give it.
TEST_F(ZoneQueriesTest, DemandsCountOnlyWhenNotBusyAndNeededAndRequiredOnlyWhenASupplierCanGive) {
  world::ObjectBrain& reserved = Demand("Reserved", "Hay", true);
  EXPECT_FALSE(zone.HasObjectDemandedItem());
  EXPECT_EQ(zone.GetObjectDemand(), nullptr);

  world::ObjectBrain& served = Demand("Served", "Hay", false);
  // An amount of 0 keeps the Hay entry but asks for nothing, so HasObjectDemandedItem ignores this
  // actor while GetObjectDemand still returns it.
  served.GetComponent<FakeDemand>()->required = {{"Hay", 0}};
  EXPECT_FALSE(zone.HasObjectDemandedItem()) << "a treated demand needs nothing";
  EXPECT_EQ(zone.GetObjectDemand(), &served) << "treated or not, it is a demand";

  world::ObjectBrain& wanting = Demand("Wanting", "Hay", false);
  // The Demand helper has already registered this brain, so the second call must leave the list at
  // three entries: Reserved, Served and Wanting.
  zone.AddObjectDemand(&wanting);
  EXPECT_EQ(zone.ObjectDemandList().size(), 3u) << "registered once";
  EXPECT_TRUE(zone.HasObjectDemandedItem());
  EXPECT_FALSE(zone.HasObjectRequiredItem()) << "no hay in the zone";

  Shelf& hay = AddShelf("Hay");
  // The shelf is open and has the right item, yet the answer stays false until CanPickItem agrees.
  // Closing it afterwards gives false again, although it is still ready.
  hay.ready = false;
  EXPECT_FALSE(zone.HasObjectRequiredItem()) << "nothing ready";
  hay.ready = true;
  EXPECT_TRUE(zone.HasObjectRequiredItem());
  hay.open = false;
  EXPECT_FALSE(zone.HasObjectRequiredItem());

  std::set<world::ObjectBrain*> drawn;
  for (int i = 0; i < 40; ++i)
    drawn.insert(zone.GetObjectDemand());
  EXPECT_EQ(drawn, (std::set<world::ObjectBrain*>{&served, &wanting}));
  EXPECT_FALSE(drawn.contains(&reserved));
}

// GetDispenser asks only for an open shelf that stocks a wanted item, which suits a caller that
// can wait. HasAnySupplier also needs the item to be ready now.
TEST_F(ZoneQueriesTest, ADispenserIsFoundWithNothingReadyButOnlyOneThatCanGiveIsASupplier) {
  const world::RequirementMap wanted{{"Bandage", 1}, {"Hay", 2}};
  EXPECT_EQ(zone.GetDispenser(wanted), (std::pair<stations::BaseDispenser*, std::string>{}));
  Shelf& closed = AddShelf("Bandage");
  closed.open = false;
  Shelf& empty = AddShelf("Hay");
  empty.ready = false;
  // The closed Bandage shelf is passed over, and the Hay shelf is returned with the item it
  // matched, even though it has nothing ready.
  EXPECT_EQ(zone.GetDispenser(wanted),
            (std::pair<stations::BaseDispenser*, std::string>{&empty, "Hay"}));
  EXPECT_FALSE(zone.HasAnySupplier(wanted));
  Shelf& bandages = AddShelf("Bandage");
  // The Hay shelf still matches and was added earlier, yet the new Bandage shelf is returned, so
  // position in the dispenser list alone does not decide.
  EXPECT_EQ(zone.GetDispenser(wanted),
            (std::pair<stations::BaseDispenser*, std::string>{&bandages, "Bandage"}));
  EXPECT_TRUE(zone.HasAnySupplier(wanted));
  // With nothing wanted no dispenser counts as a supplier, even while one is ready.
  EXPECT_FALSE(zone.HasAnySupplier({}));
}

TEST_F(ZoneQueriesTest, SellingStationsAreOpenOnesOfTheItemAndReadyOnesHoldStock) {
  stations::BusinessModelBrain& bare = Station("Carrot", 0, true, false);
  stations::BusinessModelBrain& stocked = Station("Carrot", 2, true, false);
  stations::BusinessModelBrain& closed = Station("Hay", 3, false, false);
  zone.businessSellingModelBrains = {&bare, &stocked, &closed};
  const world::RequirementMap carrots{{"Carrot", 1}};
  // Bare holds nothing but is still listed: this search looks at item and openness, not at stock.
  // The ready search below skips it and takes Stocked.
  EXPECT_EQ(zone.GetBusinessModelsForCustomer(carrots),
            (std::vector<world::ObjectBrain*>{&bare, &stocked}));
  EXPECT_EQ(zone.GetReadyBusinessModelForCustomer(carrots),
            (std::pair<stations::BusinessModelBrain*, std::string>{&stocked, "Carrot"}));
  stocked.GetComponent<Stock>()->items = 0;
  EXPECT_EQ(zone.GetReadyBusinessModelForCustomer(carrots),
            (std::pair<stations::BusinessModelBrain*, std::string>{}));
  // This station holds 3 Hay, so only its closed point can be what rules it out.
  EXPECT_EQ(zone.GetReadyBusinessModelForCustomer({{"Hay", 1}}),
            (std::pair<stations::BusinessModelBrain*, std::string>{}))
      << "the hay station is closed";
}

// Each station left out fails for one reason: noTill has no charge item, closed is not open. A
// station from another zone counts as long as it is in the list this zone serves.
TEST_F(ZoneQueriesTest, TheTillsAreThoseOfOpenStationsTheZoneServes) {
  stations::BusinessModelBrain& own = Station("Carrot", 0, true, true);
  stations::BusinessModelBrain& noTill = Station("Hay", 0, true, false);
  stations::BusinessModelBrain& closed = Station("Bandage", 0, false, true);
  stations::BusinessModelBrain& elsewhere = Station("Milk", 0, true, true);
  // Both lists are filled before BindData, so the zone already has its stations when it is bound.
  // The expected order puts its own stations before those of other zones.
  zone.businessModelBrains = {&own, &noTill, &closed};
  zone.otherZonesBusinessModelBrains = {&elsewhere};
  ZoneData data;
  di::Container container;
  di::SignalBus bus;
  testing::FakeWallet wallet;
  zone.BindData(data, nullptr, container, wallet, bus);
  EXPECT_EQ(zone.GetAllActiveBusinessCharges(),
            (std::vector<stations::BusinessChargeItem*>{
                own.GetComponent<stations::BusinessChargeItem>(),
                elsewhere.GetComponent<stations::BusinessChargeItem>()}));
}

}  // namespace
}  // namespace zorrel::scene
