/*
 * Checks how a nurse carries a stack of item cases and a few animals, with two controllers sharing
 * one brain and one pair of hands. The fixture builds a live nurse, a test hands it cases or cats,
 * and time moves on by stepping the host in 1/60 s frames. Results are read from the carriers, the
 * capacity label, the animator's Hands layer and the signals sent through the brain. Later tests
 * follow the views themselves: the per-frame sync that keeps them on their holders, and their
 * return to a pool after a swap or reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/ui/Graphic.h"
#include "scene/blueprint/CustomerRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/zones/Zone.h"
#include "tests/core/PooledAssets.h"
#include "world/carrying/ItemCarryController.h"
#include "world/carrying/ObjectCarryController.h"
#include "world/carrying/PackageController.h"
#include "world/hub/CustomerObjectBrain.h"
#include "world/hub/HumanObjectBrain.h"

namespace zorrel::world {
namespace {

// Takes the place of the real state and only counts activations, so a test can tell that the
// courier was sent there and how many times.
class ReturnToWaitingProbe : public BaseObjectStateBehaviour {
 public:
  int activated = 0;
  void OnStateActivated() override { ++activated; }
};

// Counts how often the animal's object is switched on and off.
class Sleeps : public engine::Component {
 public:
  int enabled = 0;
  int disabled = 0;
  void OnEnable() override { ++enabled; }
  void OnDisable() override { ++disabled; }
};

class CarryingTest : public ::testing::Test {
 protected:
  // The nurse is put together while switched off and switched on only when states, label and
  // animator are in place, so its components wake up on a complete object. Initialise comes last
  // and starts the life in DeliveringCustomerObject, which does nothing here.
  CarryingTest() {
    look.ModelHeight = 0.5f;
    for (const char* id : {"Bandage", "Carrot", "HayBale"}) {
      auto record = std::make_unique<scene::ItemRecord>();
      record->ItemType = id;
      items.push_back(std::move(record));
    }
    cat.CarryingHeight = 0.8f;

    nurse.SetActive(false);
    nurseBrain = &nurse.AddComponent<HumanObjectBrain>();
    // Room for three items and two animals, and a flight of 0.5 s into the hands. Tests that wait
    // 0.6 s rely on the flight being over, the one that waits 0.2 s on it still running.
    nurseBrain->statContainer.stats = {{StatType::ItemCarryCapacity, 3, 0},
                                       {StatType::ObjectCarryCapacity, 2, 0},
                                       {StatType::ObjectPickupDuration, 0.5f, 0}};
    auto waiting = std::make_unique<ReturnToWaitingProbe>();
    // The next line moves the probe into the state list, so the raw pointer has to be taken first.
    returnToWaiting = waiting.get();
    nurseBrain->mainProcessStates.push_back({ObjectState::ReturnToWaiting, std::move(waiting)});
    nurseBrain->mainProcessStates.push_back(
        {ObjectState::DeliveringCustomerObject, std::make_unique<DoNothingStateBehaviour>()});
    nurseBrain->defaultState = ObjectState::DeliveringCustomerObject;
    itemCarrier = &nurse.AddComponent<ItemCarryController>();
    label = &engine::GameObject::Create("Label");
    labelText = &label->AddComponent<ui::Text>();
    itemCarrier->txtMaxCarryCapacity = label;
    itemCarrier->txtMaxCarryCapacityText = labelText;
    animalCarrier = &nurse.AddComponent<ObjectCarryController>();
    animator = &nurse.AddComponent<animation::Animator>();
    auto controller = std::make_shared<animation::AnimatorController>();
    // Hands() finds its layer by name, so the controller needs a layer called Hands. Its weight is
    // 1 while something is carried and 0 when the hands are empty.
    controller->layers.resize(2);
    controller->layers[0].name = "Base";
    controller->layers[1].name = "Hands";
    animator->controller = controller;
    nurseBrain->serverAnimator = animator;
    nurse.SetActive(true);
    nurseBrain->Initialise();
    removedSignals = nurseBrain->Subscribe<RemovedItemFromStorageSignal>(
        [this](RemovedItemFromStorageSignal& s) { remaining.push_back(s.RemainAmount); });
  }

  // Builds a case for items[which]: 0 is Bandage, 1 Carrot, 2 HayBale. Holder and view are new for
  // each case, while the record and the look are shared by address.
  std::unique_ptr<ItemStorageCase> Item(int which) {
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    engine::GameObject& view = engine::GameObject::Create("View");
    const auto& record = *items[static_cast<std::size_t>(which)];
    return std::make_unique<ItemStorageCase>(&view, record.ItemType, &record, &look, &holder);
  }
  // Makes a cat that can be carried: it has a Picked state to enter and a PackageController. As
  // with the nurse, the parts are added while the object is off and Initialise comes last.
  CustomerObjectBrain& Animal() {
    engine::GameObject& object = engine::GameObject::Create("Cat");
    object.SetActive(false);
    auto& brain = object.AddComponent<CustomerObjectBrain>();
    brain.mainProcessStates.push_back(
        {ObjectState::Picked, std::make_unique<DoNothingStateBehaviour>()});
    object.AddComponent<PackageController>();
    object.SetActive(true);
    brain.Initialise(&cat, zone);
    return brain;
  }
  std::vector<float> Heights() const {
    std::vector<float> heights;
    for (const auto& c : itemCarrier->CarryingItemsList())
      heights.push_back(c->StorageObject()->transform().localPosition().y);
    return heights;
  }
  // Steps whole frames until the time is reached, so the real span can be slightly longer: 0.1 s
  // takes six frames or seven, depending on rounding in the float sum. Leave a margin around any
  // duration under test.
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60)
      host.Step(1.0f / 60);
  }
  float Hands() const { return animator->GetLayerWeight(animator->GetLayerIndex("Hands")); }

  // Members are built from top to bottom, and here the order matters: the host takes the clock's
  // address, and the zone and nurse below are created by their initialisers, after the host
  // exists.
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  scene::ItemReplacementRecord look;
  std::vector<std::unique_ptr<scene::ItemRecord>> items;
  scene::CustomerRecord cat;
  scene::Zone* zone = &engine::GameObject::Create("Zone").AddComponent<scene::Zone>();
  engine::GameObject& nurse = engine::GameObject::Create("Nurse");
  HumanObjectBrain* nurseBrain = nullptr;
  ReturnToWaitingProbe* returnToWaiting = nullptr;
  ItemCarryController* itemCarrier = nullptr;
  ObjectCarryController* animalCarrier = nullptr;
  animation::Animator* animator = nullptr;
  engine::GameObject* label = nullptr;
  ui::Text* labelText = nullptr;
  Subscription removedSignals;
  std::vector<int> remaining;
};

// Each holder sits on top of the heights below it, which gives 0, 0.5 and 1.0 for a ModelHeight of
// 0.5. The third item reaches the capacity of 3.
TEST_F(CarryingTest, ThreeItemsFillTheHandsAndTheLabelTurnsRed) {
  for (int i = 0; i < 3; ++i)
    itemCarrier->AddItemStorageCase(Item(0));
  EXPECT_EQ(labelText->text(), "3/3");
  EXPECT_EQ(labelText->color, itemCarrier->fullColor);
  EXPECT_FALSE(itemCarrier->HasFreeSpace());
  EXPECT_EQ(Heights(), (std::vector<float>{0, 0.5f, 1.0f}));
}

// Five carried out of 5.5 leaves 0.5, which truncates to no room, so the label already has its
// full colour although 5 is below 5.5.
TEST_F(CarryingTest, AFractionalCapacityReadsAsItIsAndTruncatesTheRoomLeft) {
  nurseBrain->GetStatContainer().SetBaseStatValue(StatType::ItemCarryCapacity, 5.5f, true);
  for (int i = 0; i < 5; ++i)
    itemCarrier->AddItemStorageCase(Item(0));
  EXPECT_EQ(labelText->text(), "5/5.5");
  EXPECT_EQ(itemCarrier->GetRemainingCapacity(), 0);
  EXPECT_EQ(labelText->color, itemCarrier->fullColor);
}

TEST_F(CarryingTest, RemovingTheMiddleItemRegroupsTheStackAndReportsWhatIsLeft) {
  for (int i = 0; i < 3; ++i)
    itemCarrier->AddItemStorageCase(Item(i));
  std::unique_ptr<ItemStorageCase> taken;
  ASSERT_TRUE(itemCarrier->RemoveItem("Carrot", taken));
  EXPECT_EQ(taken->ItemType(), "Carrot");
  EXPECT_FALSE(taken->IsPicked());
  EXPECT_EQ(Heights(), (std::vector<float>{0, 0.5f}));
  EXPECT_EQ(itemCarrier->CarryingItemsList()[1]->Index(), 1);
  EXPECT_EQ(itemCarrier->CarryingItemsList()[1]->ItemType(), "HayBale");
  EXPECT_EQ(remaining, (std::vector<int>{2}));
  EXPECT_EQ(labelText->text(), "2/3");
  EXPECT_FALSE(itemCarrier->RemoveItem("Carrot"));
}

// Payment takes cases from the top, so the one left must still hold the view that was at the
// bottom. Unlike RemoveItem, it sends no RemovedItemFromStorageSignal, yet the label is still
// brought up to date.
TEST_F(CarryingTest, PayingTwoOfThreeTakesTheTopOnesAndSendsNoRemovalSignal) {
  for (int i = 0; i < 3; ++i)
    itemCarrier->AddItemStorageCase(Item(0));
  engine::GameObject* bottomView = itemCarrier->CarryingItemsList()[0]->ItemObject();
  PayInventoryItemSignal pay;
  pay.ItemId = "Bandage";
  pay.ItemNumber = 2;
  nurseBrain->Dispatch(pay);
  ASSERT_EQ(itemCarrier->CarryingItemsAmount(), 1);
  EXPECT_EQ(itemCarrier->CarryingItemsList()[0]->ItemObject(), bottomView);
  EXPECT_TRUE(remaining.empty());
  EXPECT_EQ(labelText->text(), "1/3");
}

// Works in both directions and at once, with no frame in between. The cat counts as carried from
// the start of its flight, not from its arrival.
TEST_F(CarryingTest, ItemsAndAnimalsAreNeverCarriedTogether) {
  itemCarrier->AddItemStorageCase(Item(0));
  CustomerObjectBrain& animal = Animal();
  animalCarrier->CarryCustomer(animal);
  EXPECT_EQ(itemCarrier->CarryingItemsAmount(), 0);
  EXPECT_EQ(animalCarrier->CarryingCustomerAmount(), 1);
  itemCarrier->AddItemStorageCase(Item(1));
  EXPECT_EQ(animalCarrier->CarryingCustomerAmount(), 0);
  EXPECT_EQ(itemCarrier->CarryingItemsAmount(), 1);
}

// The extra second runs well past the planned end of the 0.5 s flight, where a flight that had not
// been stopped would seat the animal in the hands again.
TEST_F(CarryingTest, ADropDuringTheFlightLeavesTheAnimalFreeOnTheGround) {
  CustomerObjectBrain& animal = Animal();
  animalCarrier->CarryCustomer(animal);
  Seconds(0.2f);  // halfway into the hands
  nurseBrain->Dispatch(DropAllObjectSignal{});
  Seconds(1.0f);
  EXPECT_EQ(animal.transform().parent(), nullptr);
  EXPECT_FALSE(animalCarrier->IsCustomerCarrying());
}

// Two paths can list a dropped animal: its own demand on landing, played here by the direct
// AddWaitingCustomerObject call, and the delayed rejoin. The list must still hold the cat once
// after both.
TEST_F(CarryingTest, ADroppedAnimalRejoinsTheWaitingListOnceAfterTheDelay) {
  CustomerObjectBrain& animal = Animal();
  animalCarrier->CarryCustomer(animal);
  Seconds(0.6f);
  nurseBrain->Dispatch(DropAllObjectSignal{});
  Seconds(0.5f);  // landed; its demand lists it when it lands
  zone->AddWaitingCustomerObject(&animal, false);
  EXPECT_EQ(zone->waitingObjectList.size(), 1u);
  Seconds(2.0f);
  EXPECT_EQ(std::count(zone->waitingObjectList.begin(), zone->waitingObjectList.end(), &animal), 1);
  EXPECT_FALSE(animal.GetComponent<PackageController>()->IsPicked());
}

TEST_F(CarryingTest, ACourierLosingItsLastAnimalStopsAndReturnsToWaiting) {
  CustomerObjectBrain& first = Animal();
  CustomerObjectBrain& second = Animal();
  animalCarrier->CarryCustomer(first);
  animalCarrier->CarryCustomer(second);
  Seconds(0.6f);
  // Both cats share one record and so one type; the search gives the one taken last.
  ASSERT_EQ(animalCarrier->GetObject(std::vector{scene::CustomerRecord::Type::Cat_01}), &second);
  int stops = 0;
  Subscription stop =
      nurseBrain->Subscribe<StopMovementSignal>(std::function<void()>([&] { ++stops; }));
  // OnCustomerPicked takes one animal off the courier. Going from two to one must not change the
  // state; going from one to none stops the courier and activates ReturnToWaiting once.
  animalCarrier->OnCustomerPicked(second);
  EXPECT_EQ(returnToWaiting->activated, 0);
  EXPECT_EQ(animalCarrier->CarryingCustomerAmount(), 1);
  animalCarrier->OnCustomerPicked(first);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(returnToWaiting->activated, 1);
  EXPECT_FALSE(animalCarrier->IsCustomerCarrying());
}

// Animals leave the carried list as they are set down, so the pass must cope with a list that
// shrinks under it. If it skipped a cat, there would be one landing instead of two.
TEST_F(CarryingTest, EveryAnimalSetDownInOnePassLandsOnTheGround) {
  CustomerObjectBrain& first = Animal();
  CustomerObjectBrain& second = Animal();
  animalCarrier->CarryCustomer(first);
  animalCarrier->CarryCustomer(second);
  Seconds(0.6f);
  int landings = 0;
  std::vector<Subscription> landed;
  for (CustomerObjectBrain* animal : {&first, &second}) {
    landed.push_back(
        animal->Subscribe<PlacedOnGroundSignal>(std::function<void()>([&] { ++landings; })));
  }
  PlaceCustomerOnGroundSignal putDown;  // untreated ones, at once
  nurseBrain->Dispatch(putDown);
  Seconds(0.5f);
  EXPECT_EQ(landings, 2);
  for (CustomerObjectBrain* animal : {&first, &second}) {
    EXPECT_EQ(animal->transform().parent(), nullptr);
    EXPECT_NEAR(animal->transform().position().y, 0, 1e-3);
  }
  EXPECT_FALSE(animalCarrier->IsCustomerCarrying());
}

// Until the flight ends, GetObject does not offer the cat and RemoveObject refuses it with false.
// At 0.6 s it hangs under its StorageHolder and the same call succeeds.
TEST_F(CarryingTest, AnAnimalStillInFlightCannotBeTakenOff) {
  CustomerObjectBrain& animal = Animal();
  animalCarrier->CarryCustomer(animal);
  EXPECT_EQ(animalCarrier->GetObject(std::vector{scene::CustomerRecord::Type::Cat_01}), nullptr);
  EXPECT_FALSE(animalCarrier->RemoveObject(animal));
  Seconds(0.6f);
  EXPECT_EQ(animal.transform().parent()->gameObject().name(), "StorageHolder");
  EXPECT_TRUE(animalCarrier->RemoveObject(animal));
}

// One nurse object serves several lives, so whatever the carriers kept would pass into the next
// one. The stack height has to go back to 0 together with the counts.
TEST_F(CarryingTest, ANewLifeStartsWithEmptyHands) {
  itemCarrier->AddItemStorageCase(Item(0));
  animalCarrier->CarryCustomer(Animal());
  nurseBrain->UnInitialise();
  nurseBrain->Initialise();
  EXPECT_EQ(itemCarrier->CarryingItemsAmount(), 0);
  EXPECT_EQ(animalCarrier->CarryingCustomerAmount(), 0);
  EXPECT_EQ(itemCarrier->CarryingItemsHeight(), 0);
}

// Both ways of ending run in turn on the same nurse, so the second pass also needs the first to
// leave it usable. The checks come right after the call, with no frame stepped, and again half a
// second into the new life, in case something raises the hands late.
TEST_F(CarryingTest, RetiredOrPutAwayTheCarrierLetsGoOfEverythingWithItsHandsDown) {
  for (bool retired : {true, false}) {
    SCOPED_TRACE(retired ? "retired" : "put away");
    itemCarrier->AddItemStorageCase(Item(0));
    itemCarrier->AddItemStorageCase(Item(1));
    // Taken now because the list is empty afterwards and can no longer lead to the view.
    engine::GameObject* view = itemCarrier->CarryingItemsList()[0]->ItemObject();
    ASSERT_FLOAT_EQ(Hands(), 1);
    if (retired) {
      nurseBrain->UnInitialise();
    } else {
      nurse.SetActive(false);
    }
    EXPECT_EQ(itemCarrier->CarryingItemsAmount(), 0);
    EXPECT_FALSE(view->activeSelf());
    // Down at once: the pool that takes the actor back ends every tween of its life.
    EXPECT_FLOAT_EQ(Hands(), 0);
    if (retired) {
      nurseBrain->Initialise();
    } else {
      nurse.SetActive(true);
    }
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Hands(), 0);
    EXPECT_EQ(itemCarrier->CarryingItemsAmount(), 0);
  }
}

// The cat must leave its holder before the holder is switched off, or it would fall asleep with
// its parent. A drop therefore causes no OnEnable or OnDisable at all, and putting the carrier
// away causes one OnDisable, the cat's own.
TEST_F(CarryingTest, AnAnimalLetGoOfLeavesItsHolderWithoutWakingOrSleepingOnTheWay) {
  for (bool dropped : {true, false}) {
    SCOPED_TRACE(dropped ? "dropped" : "carrier put away");
    CustomerObjectBrain& animal = Animal();
    Sleeps& sleeps = animal.gameObject().AddComponent<Sleeps>();
    animalCarrier->CarryCustomer(animal);
    Seconds(0.6f);
    ASSERT_NE(animal.transform().parent(), nullptr);
    engine::GameObject& holder = animal.transform().parent()->gameObject();
    // Clears what was counted while the component was added and the cat picked up, so only the
    // release is measured.
    sleeps.enabled = sleeps.disabled = 0;
    if (dropped) {
      nurseBrain->Dispatch(DropAllObjectSignal{});
    } else {
      nurse.SetActive(false);
    }
    EXPECT_EQ(animal.transform().parent(), nullptr);
    EXPECT_FALSE(holder.activeSelf());
    EXPECT_TRUE(holder.transform().children().empty());
    EXPECT_EQ(animal.gameObject().activeSelf(), dropped);
    EXPECT_EQ(sleeps.enabled, 0);
    EXPECT_EQ(sleeps.disabled, dropped ? 0 : 1);
    nurse.SetActive(true);
  }
}

// A courier put away while it carries a cat takes the cat's life with it: the copy goes back to
// its pool (telling whoever waits for its recycle) and the next spawn reuses it.
TEST_F(CarryingTest, AnAnimalPutAwayWithItsCarrierGoesBackToItsPool) {
  testing::PooledAssets assets;
  engine::GameObject& prefab = engine::GameObject::Create("Cat template");
  prefab.SetActive(false);
  prefab.AddComponent<CustomerObjectBrain>().mainProcessStates.push_back(
      {ObjectState::Picked, std::make_unique<DoNothingStateBehaviour>()});
  prefab.AddComponent<PackageController>();
  // Spawned from a pool instead of made by Animal(), so that there is a pool for it to go back to.
  auto* animal = assets.pools.Spawn(&prefab)->GetComponent<CustomerObjectBrain>();
  animal->Initialise(&cat, zone);
  int recycled = 0;
  auto heard = animal->OnRecycle().Subscribe([&](ObjectBrain&) { ++recycled; });
  animalCarrier->CarryCustomer(*animal);
  Seconds(0.6f);
  ASSERT_TRUE(animalCarrier->IsCustomerCarrying());
  nurse.SetActive(false);
  EXPECT_EQ(recycled, 1);
  EXPECT_EQ(assets.pools.CountPooled(&prefab), 1);
  EXPECT_EQ(assets.pools.Spawn(&prefab), &animal->gameObject());
}

// The first view stays a child of its holder and must keep an offset of exactly zero, with no
// drift, while the carrier moves and turns. The second is taken off and put at (9, 9, 9), and must
// return to its holder's position and rotation.
TEST_F(CarryingTest, EveryFrameSyncKeepsViewsOnTheirHoldersAndBringsStrayOnesBack) {
  itemCarrier->updateItemsPositionEveryFrame = true;
  itemCarrier->AddItemStorageCase(Item(0));
  itemCarrier->AddItemStorageCase(Item(1));
  nurse.transform().SetPosition({3, 0, -2});
  nurse.transform().SetEulerAngles({0, 30, 0});
  const auto& list = itemCarrier->CarryingItemsList();
  engine::Transform& seated = list[0]->ItemObject()->transform();
  engine::Transform& stray = list[1]->ItemObject()->transform();
  engine::Transform& strayHolder = list[1]->StorageObject()->transform();
  stray.SetParent(nullptr, false);
  stray.SetPosition({9, 9, 9});
  Seconds(0.1f);
  // A view on its holder with no offset stays exactly so; one taken off is put back on it.
  EXPECT_EQ(seated.localPosition(), glm::vec3(0));
  EXPECT_EQ(seated.localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_NEAR(glm::length(stray.position() - strayHolder.position()), 0, 1e-4f);
  // A quaternion and its negative describe the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(glm::abs(glm::dot(stray.rotation(), strayHolder.rotation())), 1, 1e-5f);
  EXPECT_NEAR(glm::length(seated.position() - glm::vec3(3, 0, -2)), 0, 1e-4f);
}

// Here the views rest on their holders for half a second before one strays. A sync that passes
// over settled views still has to notice the change of parent, and then follow the view for as
// long as it is off its holder.
TEST_F(CarryingTest, EveryFrameSyncStillBringsBackAViewStrayingAfterFramesOnItsHolder) {
  itemCarrier->updateItemsPositionEveryFrame = true;
  itemCarrier->AddItemStorageCase(Item(0));
  itemCarrier->AddItemStorageCase(Item(1));
  const auto& list = itemCarrier->CarryingItemsList();
  Seconds(0.5f);
  // Settled frames: the views sit on their holders while the carrier walks.
  nurse.transform().SetPosition({-2, 0, 6});
  Seconds(0.1f);
  engine::Transform& stray = list[1]->ItemObject()->transform();
  engine::Transform& holder = list[1]->StorageObject()->transform();
  EXPECT_EQ(stray.parent(), &holder);
  stray.SetParent(nullptr, false);
  stray.SetPosition({9, 9, 9});
  Seconds(0.1f);
  EXPECT_NEAR(glm::length(stray.position() - holder.position()), 0, 1e-4f);
  // Off its holder it is followed on every frame, not only once.
  nurse.transform().SetPosition({4, 0, 1});
  Seconds(0.1f);
  EXPECT_NEAR(glm::length(stray.position() - holder.position()), 0, 1e-4f);
  // A case put down unpicked and picked again is looked at again too.
  list[0]->MarkAsPicked(false);
  engine::Transform& seated = list[0]->ItemObject()->transform();
  seated.SetLocalPosition({0, 3, 0});
  Seconds(0.1f);
  // A case that is not picked is left out of the sync, so the offset of 3 set by hand survives
  // until MarkAsPicked(true).
  EXPECT_EQ(seated.localPosition(), glm::vec3(0, 3, 0));
  list[0]->MarkAsPicked(true);
  Seconds(0.1f);
  EXPECT_NEAR(glm::length(seated.position() - list[0]->StorageObject()->transform().position()), 0,
              1e-4f);
}

// The listener on a view's transform must go when its case lets go of the view, or moving the view
// later would call into a case that no longer exists.
TEST_F(CarryingTest, ACaseLetGoOfOrDroppedWithItsCarrierLeavesNoListenerOnItsView) {
  itemCarrier->updateItemsPositionEveryFrame = true;
  itemCarrier->AddItemStorageCase(Item(0));
  itemCarrier->AddItemStorageCase(Item(1));
  itemCarrier->AddItemStorageCase(Item(2));
  std::unique_ptr<ItemStorageCase> taken;
  ASSERT_TRUE(itemCarrier->RemoveItem("Bandage", taken));
  engine::Transform& takenView = taken->ItemObject()->transform();
  EXPECT_EQ(takenView.placementListener(), nullptr);
  engine::Transform& keptView = itemCarrier->CarryingItemsList()[0]->ItemObject()->transform();
  // With Bandage out, Carrot is at index 0 and HayBale at index 1. Carrot's view is still carried,
  // so its listener stays.
  EXPECT_NE(keptView.placementListener(), nullptr);
  // A used-up case lets go of its view before the view goes back to its pool.
  engine::Transform& usedView = itemCarrier->CarryingItemsList()[1]->ItemObject()->transform();
  itemCarrier->PayItem("HayBale", 1);
  EXPECT_EQ(usedView.placementListener(), nullptr);
  // A case used up while still carried, its view handed on to a new case of the same carrier:
  // taking the old case out leaves the carrier listening to the view for the new one.
  ItemStorageCase& stale = *itemCarrier->CarryingItemsList()[0];
  engine::GameObject& view = *stale.ItemObject();
  // Reset gives up the view but leaves the old Carrot case in the list, so for a while the list
  // holds both that case and the Bandage case that takes the view over.
  stale.Reset();
  view.SetActive(true);
  itemCarrier->AddItemStorageCase(std::make_unique<ItemStorageCase>(
      &view, "Bandage", items[0].get(), &look, &engine::GameObject::Create("Holder")));
  ASSERT_TRUE(itemCarrier->RemoveItem("Carrot", taken));
  EXPECT_NE(view.transform().placementListener(), nullptr);
  // A view it still listens to, off its holder, outlives the carrier: the carrier's cases take
  // their listener with them, so placing the view later reaches no one (the sanitizers watch).
  view.transform().SetParent(nullptr, true);
  // The nurse and the raw pointers to its components must not be used from here on. The view
  // survives because it has just been taken off its parent.
  engine::Object::DestroyImmediate(&nurse);
  EXPECT_EQ(view.transform().placementListener(), nullptr);
  view.transform().SetPosition({1, 2, 3});
}

// The sync has to read each case's present view and holder, not the ones it began with: the first
// case gets a new view, and the other two each lose a part.
TEST_F(CarryingTest, EveryFrameSyncFollowsASwappedViewAndSkipsGoneOnes) {
  itemCarrier->updateItemsPositionEveryFrame = true;
  for (int i = 0; i < 3; ++i)
    itemCarrier->AddItemStorageCase(Item(0));
  nurse.transform().SetPosition({1, 0, 4});
  const auto& list = itemCarrier->CarryingItemsList();
  scene::ItemReplacementRecord better;
  better.Level = 2;
  better.ModelHeight = 0.5f;
  engine::GameObject& swapped = engine::GameObject::Create("Better view");
  list[0]->SwapItem(&swapped, &better, 0.1f, core::Ease::Type::Linear, 0.1f,
                    core::Ease::Type::Linear);
  Seconds(0.5f);
  ASSERT_EQ(list[0]->ItemObject(), &swapped);
  swapped.transform().SetParent(nullptr, false);
  swapped.transform().SetPosition({-7, 2, 0});
  // The second case loses its view, the third its holder: the sync leaves both alone.
  engine::Object::DestroyImmediate(list[1]->ItemObject());
  engine::GameObject* strayView = list[2]->ItemObject();
  // Taken off first, since a child would be destroyed together with its holder. The exact
  // comparison at the end shows that nothing wrote to its position.
  strayView->transform().SetParent(nullptr, false);
  strayView->transform().SetPosition({5, 5, 5});
  engine::Object::DestroyImmediate(list[2]->StorageObject());
  nurse.transform().SetPosition({2, 0, 4});
  Seconds(0.1f);
  EXPECT_NEAR(glm::length(swapped.transform().position() -
                          list[0]->StorageObject()->transform().position()),
              0, 1e-4f);
  EXPECT_EQ(strayView->transform().position(), glm::vec3(5, 5, 5));
}

// Views out of a real pool, which tells of a view handed back twice.
struct PooledViews {
  testing::PooledAssets assets;
  engine::GameObject& prefab = engine::GameObject::Create("View template");
  engine::GameObject& Spawn() { return *assets.pools.Spawn(&prefab); }
  // Counts copies lying in the pool, not those in use, so it goes up by one for each view handed
  // back.
  int Pooled() const { return assets.pools.CountPooled(&prefab); }
};

// A case holding a pooled view on its holder, and a better look to swap to.
struct SwappingCase {
  // itemCase is built from a spawned view and the address of holder, and members are built in the
  // order they are declared, so views and holder must stay above it.
  explicit SwappingCase(const scene::ItemRecord* record, const scene::ItemReplacementRecord* look)
      : itemCase(&views.Spawn(), "Bandage", record, look, &holder) {
    better.Level = 1;
  }
  void Swap(engine::GameObject& view, const scene::ItemReplacementRecord& to) {
    itemCase.SwapItem(&view, &to, 0.2f, core::Ease::Type::Linear, 0.2f, core::Ease::Type::Linear);
  }
  PooledViews views;
  engine::GameObject& holder = engine::GameObject::Create("Holder");
  ItemStorageCase itemCase;
  scene::ItemReplacementRecord better;
};

// At 0.1 s into the swap the case is responsible for both the old view and the new one. Two pooled
// views show that neither was lost, and the empty error log that neither was returned twice.
TEST_F(CarryingTest, AResetDuringASwapHandsBothViewsBackOnce) {
  engine::LogCapture log;
  SwappingCase swapping(items[0].get(), &look);
  swapping.Swap(swapping.views.Spawn(), swapping.better);
  Seconds(0.1f);
  swapping.itemCase.Reset();
  Seconds(0.5f);
  EXPECT_EQ(swapping.views.Pooled(), 2);
  EXPECT_TRUE(swapping.holder.transform().children().empty());
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// Three views take part: the first, the one whose swap is cut short, and the newest. The second
// swap must hand back the first two and leave the newest at full scale, not at the size where a
// tween stopped.
TEST_F(CarryingTest, ASwapDuringASwapLeavesOnlyTheNewestViewOnTheHolder) {
  engine::LogCapture log;
  SwappingCase swapping(items[0].get(), &look);
  scene::ItemReplacementRecord best;
  best.Level = 2;
  swapping.Swap(swapping.views.Spawn(), swapping.better);
  Seconds(0.1f);
  engine::GameObject& newest = swapping.views.Spawn();
  swapping.Swap(newest, best);
  Seconds(0.5f);
  EXPECT_EQ(swapping.itemCase.ItemObject(), &newest);
  EXPECT_EQ(swapping.itemCase.ItemReplacementRecord(), &best);
  ASSERT_EQ(swapping.holder.transform().children().size(), 1u);
  EXPECT_EQ(swapping.holder.transform().children()[0], &newest.transform());
  EXPECT_FLOAT_EQ(newest.transform().localScale().x, 1.0f);
  EXPECT_EQ(swapping.views.Pooled(), 2);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace zorrel::world
