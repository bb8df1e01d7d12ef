// Couriers in the booted game, spawned from their template through the pools: one brings a sick
// cat in, sets it down in the drop-off area for the nurses and walks back out to its pool, turning
// to face the player who walks up to it on the way; one fetches a treated cat, following it when it
// moves, and takes it away; one is sent by the zone for a cat that leaves the clinic, from the
// zone's courier spawner and its pool.
#include <glm/geometric.hpp>

#include "platform/engine/GameObject.h"
#include "platform/navigation/Navigation.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "tests/game/world/PlayFixture.h"
#include "world/carrying/ObjectCarryController.h"
#include "world/couriers/ShipperPickingStateBehaviours.h"
#include "world/hub/CustomerObjectBrain.h"
#include "world/movement/MovementController.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::game_test {
namespace {

using world::CustomerObjectBrain;
using world::HumanObjectBrain;
using world::ObjectState;

class CourierPlay : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    if (HasFatalFailure())
      return;
    // Couriers come and go at (14, 0, 0); what they bring is set down around (-4, 0, 0).
    engine::GameObject& object = engine::GameObject::Create("CourierSpawner");
    object.transform().SetPosition({14, 0, 0});
    spawner = &object.AddComponent<scene::ShipperCustomerSpawner>();
    spawner->spawnRadius = 0.5f;
    spawner->placingAreaCenter = {-18, 0, 0};
    spawner->placingAreaSize = {0.5f, 0, 0.5f};
    // What is set down stays inside the spawner's zone: here the drop-off area and around it.
    spawner->spawnZoneCenter = {-18, 0, 0};
    spawner->spawnZoneSize = {3, 0, 3};
    zone->animalSpawner = spawner;
  }

  HumanObjectBrain& Courier() {
    HumanObjectBrain* courier = Spawn<HumanObjectBrain>("Courier", spawner->transform().position());
    EXPECT_NE(courier, nullptr);
    courier->Initialise(zone);
    EXPECT_EQ(StateOf(*courier), ObjectState::Waiting);
    return *courier;
  }
  CustomerObjectBrain& Cat(glm::vec3 at) {
    auto* cat = Spawn<CustomerObjectBrain>("Animals/Cat_01", at);
    EXPECT_NE(cat, nullptr);
    cat->Initialise(&customers.GetDataById(scene::CustomerRecord::Type::Cat_01), zone);
    return *cat;
  }
  static ObjectState StateOf(world::ObjectBrain& brain) {
    return brain.GetObjectStateMachineController().CurrentState();
  }
  static bool Carrying(HumanObjectBrain& courier) {
    return courier.GetComponent<world::ObjectCarryController>()->IsCustomerCarrying();
  }
  static glm::vec3 Destination(world::ObjectBrain& brain) {
    return brain.GetComponent<navigation::NavMeshAgent>()->destination();
  }
  // Steps until `done` or `seconds` have passed; true when done.
  template <class Done>
  bool StepUntil(Done done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done())
        return true;
      Step();
    }
    return done();
  }

  scene::ShipperCustomerSpawner* spawner = nullptr;
};

TEST_F(CourierPlay, ACourierBringsASickCatInFacesThePlayerOnTheWayAndWalksBackToItsPool) {
  world::PlayerController& player = Player();
  HumanObjectBrain& courier = Courier();
  CustomerObjectBrain& cat = Cat({14, 0, 0});
  // It arrives in the courier's arms, picked up as a carrier picks an animal.
  world::PickedObjectSignal picked;
  picked.Carrying = courier.GetComponent<world::ObjectCarryController>();
  cat.Dispatch(picked);
  ASSERT_TRUE(zone->waitingObjectList.empty());
  StepSeconds(0.6f);  // the cat flies into the hands
  ASSERT_TRUE(Carrying(courier));
  courier.GetObjectStateMachineController().SetState(ObjectState::DeliveringCustomerObject);

  // The player walks towards the courier along +x and stops when they meet.
  auto* movement = courier.GetComponent<world::MovementController>();
  Drag({0, 400});
  const bool met = StepUntil([&] { return !movement->IsMoving(); }, 4);
  Lift({0, 400});
  ASSERT_TRUE(met) << "the courier never stopped for the player";
  StepSeconds(0.3f);
  EXPECT_FALSE(movement->IsMoving());
  const glm::vec3 toPlayer = player.transform().position() - courier.transform().position();
  const glm::vec3 facing = courier.transform().forward();
  EXPECT_GT(glm::dot(glm::normalize(glm::vec3(facing.x, 0, facing.z)),
                     glm::normalize(glm::vec3(toPlayer.x, 0, toPlayer.z))),
            0.95f);

  // The player walks off sideways; the courier sets off again for the drop-off area.
  Drag({400, 0});
  StepSeconds(1.0f);
  Lift({400, 0});
  EXPECT_TRUE(movement->IsMoving());
  const glm::vec3 target = Destination(courier);
  EXPECT_NEAR(target.x, -4, 0.51f);
  EXPECT_NEAR(target.z, 0, 0.51f);

  // It sets the cat down there for the nurses and leaves.
  // The put-down takes 0.3 s, and the courier turns back 0.5 s after it.
  ASSERT_TRUE(StepUntil([&] { return !Carrying(courier); }, 10));
  StepSeconds(0.9f);
  EXPECT_EQ(StateOf(cat), ObjectState::WaitingForDiagnosis);
  EXPECT_EQ(zone->waitingObjectList, (std::vector<engine::Ref<world::ObjectBrain>>{&cat}));
  EXPECT_LT(glm::length(cat.transform().position() - glm::vec3(-4, 0, 0)), 3.6f);
  EXPECT_EQ(StateOf(courier), ObjectState::ReturnToWaiting);

  // Out at the spawner it shrinks away and goes back to its pool; the cat stays.
  ASSERT_TRUE(StepUntil([&] { return !courier.gameObject().activeSelf(); }, 12));
  EXPECT_LT(glm::length(courier.transform().position() - glm::vec3(14, 0, 0)), 1.5f);
  EXPECT_TRUE(cat.gameObject().activeInHierarchy());
  HumanObjectBrain& next = Courier();
  EXPECT_EQ(&next, &courier);  // the same copy, spawned again
  EXPECT_FALSE(Carrying(next));
}

TEST_F(CourierPlay, ACourierFollowsATreatedCatThatMovesAndTakesItAway) {
  CustomerObjectBrain& cat = Cat({6, 0, 4});
  cat.GetObjectStateMachineController().SetState(ObjectState::Treated);
  HumanObjectBrain& courier = Courier();
  auto* picking = dynamic_cast<world::ShipperPickingObjectStateBehaviour*>(
      courier.GetObjectStateMachineController().GetState(ObjectState::PickingCustomerObject));
  ASSERT_NE(picking, nullptr);
  picking->SetAnimal(&cat);
  courier.GetObjectStateMachineController().SetState(ObjectState::PickingCustomerObject);
  EXPECT_EQ(Destination(courier), glm::vec3(6, 0, 4));

  // Someone nudges the cat: the courier's path follows within 0.3 s.
  cat.transform().SetPosition({6, 0, -4});
  StepSeconds(0.2f);
  EXPECT_EQ(Destination(courier), glm::vec3(6, 0, 4));
  StepSeconds(0.2f);
  EXPECT_EQ(Destination(courier), glm::vec3(6, 0, -4));

  ASSERT_TRUE(StepUntil([&] { return Carrying(courier); }, 6));
  EXPECT_EQ(StateOf(cat), ObjectState::Picked);
  EXPECT_EQ(StateOf(courier), ObjectState::PickingCustomerObject);
  StepSeconds(0.6f);
  EXPECT_EQ(StateOf(courier), ObjectState::ReturnToWaiting);

  // It walks out with the cat and both go back to their pools: the next cat is the same copy.
  ASSERT_TRUE(StepUntil([&] { return !courier.gameObject().activeSelf(); }, 12));
  EXPECT_FALSE(cat.gameObject().activeInHierarchy());
  EXPECT_EQ(&Cat({0, 0, 6}), &cat);
}

TEST_F(CourierPlay, ACatLeavingTheClinicIsFetchedByACourierTheZoneSends) {
  // The spawner names no couriers of its own: they come from the zone's row.
  scene::ZoneRecord row;
  row.Customers = {"Courier"};
  scene::ZoneData data;
  data.ZoneRecord = &row;
  zone->zoneData = &data;
  const struct Unbind {
    scene::Zone* zone;
    ~Unbind() { zone->zoneData = nullptr; }
  } unbind{zone};
  Remember("Courier");
  // The zone's open state starts the spawner; with no table here it sends nobody on its own.
  spawner->Initialise(zone);
  CustomerObjectBrain& cat = Cat({6, 0, 4});
  cat.GetObjectStateMachineController().SetState(ObjectState::Treated);
  ASSERT_TRUE(engine::FindObjectsOfType<HumanObjectBrain>().empty());

  cat.GetObjectStateMachineController().SetState(ObjectState::Leaving);
  HumanObjectBrain* courier = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        const auto couriers = engine::FindObjectsOfType<HumanObjectBrain>();
        courier = couriers.empty() ? nullptr : couriers.front();
        return courier != nullptr;
      },
      2))
      << "the zone sent no courier";
  EXPECT_EQ(engine::FindObjectsOfType<HumanObjectBrain>().size(), 1u);
  EXPECT_LT(glm::length(courier->transform().position() - glm::vec3(14, 0, 0)), 1.5f);
  EXPECT_EQ(StateOf(*courier), ObjectState::PickingCustomerObject);

  ASSERT_TRUE(StepUntil([&] { return Carrying(*courier); }, 10)) << "it never reached the cat";
  EXPECT_EQ(StateOf(cat), ObjectState::Picked);
  ASSERT_TRUE(StepUntil([&] { return !courier->gameObject().activeSelf(); }, 15));
  EXPECT_FALSE(cat.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace zorrel::game_test
