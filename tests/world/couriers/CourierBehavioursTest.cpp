/*
 * Walks couriers through their jobs: fetching an animal, leaving with it, and delivering, where
 * they stop for a visitor. Each test builds a courier that waits, puts it into a state by hand,
 * steps time and reads the state, the carrier or the navigation agent's destination. Picking leads
 * on to ReturnToWaiting by itself once the animal is in the hands. The failure cases cover a
 * missing target, a missing carrier, a missing pool and a courier destroyed on the job.
 */
#include "world/couriers/ShipperPickingStateBehaviours.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "scene/spawners/ShipperCustomerSpawner.h"
#include "tests/support/world/ActorFixture.h"

namespace zorrel::world {
namespace {

class CourierTest : public testing::ActorFixture {
 protected:
  // The placing area is relative to the spawner: centre (2, 0, 0) from (-10, 0, -10) is (-8, 0,
  // -10) in the world, the target the delivery test expects.
  CourierTest() {
    engine::GameObject& object = engine::GameObject::Create("Spawner");
    object.transform().SetPosition({-10, 0, -10});
    spawner = &object.AddComponent<scene::ShipperCustomerSpawner>();
    spawner->placingAreaCenter = {2, 0, 0};
    spawner->placingAreaSize = {0.5f, 0, 0.5f};
    zone->animalSpawner = spawner;
  }
  // Starts in Waiting, which does nothing, so the courier stands at the origin until a test sets
  // another state.
  HumanObjectBrain& Courier() {
    States states;
    states.emplace_back(ObjectState::PickingCustomerObject,
                        std::make_unique<ShipperPickingObjectStateBehaviour>());
    states.emplace_back(ObjectState::DeliveringCustomerObject,
                        std::make_unique<ShipperDeliveringStateBehaviour>());
    states.emplace_back(ObjectState::ReturnToWaiting,
                        std::make_unique<ShipperLeavingStateBehaviour>());
    states.emplace_back(ObjectState::Waiting, std::make_unique<DoNothingStateBehaviour>());
    return Walker("Courier", {0, 0, 0}, std::move(states), ObjectState::Waiting,
                  [](engine::GameObject&) {});
  }
  CustomerObjectBrain& Animal(glm::vec3 at) {
    return Standing<CustomerObjectBrain>(
        "Cat", at, ObjectState::Treated,
        [](engine::GameObject& o) { o.AddComponent<PackageController>(); });
  }
  // The animal has to be named before the state is set, because entering the state without one
  // logs an error and falls back to Waiting.
  void Fetch(HumanObjectBrain& courier, CustomerObjectBrain& animal) {
    auto* picking = dynamic_cast<ShipperPickingObjectStateBehaviour*>(
        courier.GetObjectStateMachineController().GetState(ObjectState::PickingCustomerObject));
    picking->SetAnimal(&animal);
    courier.GetObjectStateMachineController().SetState(ObjectState::PickingCustomerObject);
  }
  static glm::vec3 Destination(world::ObjectBrain& brain) {
    return brain.GetComponent<navigation::NavMeshAgent>()->destination();
  }

  scene::ShipperCustomerSpawner* spawner = nullptr;
};

// After 0.2 s the old destination still holds; after 0.4 s in all, one 0.3 s refresh has passed.
// The animal is 12 units away so the courier is still walking.
TEST_F(CourierTest, APickingCourierFollowsAMovingTargetEveryThreeTenthsOfASecond) {
  CustomerObjectBrain& animal = Animal({12, 0, 0});
  HumanObjectBrain& courier = Courier();
  Fetch(courier, animal);
  EXPECT_EQ(Destination(courier), glm::vec3(12, 0, 0));
  animal.transform().SetPosition({12, 0, 6});
  Seconds(0.2f);
  EXPECT_EQ(Destination(courier), glm::vec3(12, 0, 0));
  Seconds(0.2f);
  EXPECT_EQ(Destination(courier), glm::vec3(12, 0, 6));
}

// At 0.9 s the animal is in the hands but the half-second pause is not over; at 1.5 s it is. The
// way out ends within one unit of the spawner on each axis.
TEST_F(CourierTest, ACourierTakesTheAnimalThenWalksOutHalfASecondLater) {
  CustomerObjectBrain& animal = Animal({4, 0, 0});
  HumanObjectBrain& courier = Courier();
  Fetch(courier, animal);
  Seconds(0.9f);
  EXPECT_TRUE(courier.GetComponent<ObjectCarryController>()->IsCustomerCarrying());
  EXPECT_EQ(StateOf(courier), ObjectState::PickingCustomerObject);
  Seconds(0.6f);
  EXPECT_EQ(StateOf(courier), ObjectState::ReturnToWaiting);
  const glm::vec3 out = Destination(courier);
  EXPECT_LE(std::abs(out.x + 10), 1.0f);
  EXPECT_LE(std::abs(out.z + 10), 1.0f);
  courier.Dispatch(DropAllObjectSignal{});
}

// The courier marks the animal as picked although nothing could lift it, so the animal never
// enters Picked and the courier does not move on.
TEST_F(CourierTest, ACourierWithoutTheCarrierStaysInItsPickingState) {
  withCarriers = false;
  CustomerObjectBrain& animal = Animal({3, 0, 0});
  HumanObjectBrain& courier = Courier();
  Fetch(courier, animal);
  Seconds(2);
  auto* picking = dynamic_cast<ShipperPickingObjectStateBehaviour*>(
      courier.GetObjectStateMachineController().GetState(ObjectState::PickingCustomerObject));
  EXPECT_TRUE(picking->IsAnimalPicked());
  EXPECT_EQ(StateOf(courier), ObjectState::PickingCustomerObject);
  EXPECT_NE(StateOf(animal), ObjectState::Picked);
}

// No animal named, or one destroyed between being named and the walk starting.
TEST_F(CourierTest, ACourierWithoutATargetSaysSoAndWaits) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "destroyed target" : "no target");
    HumanObjectBrain& courier = Courier();
    if (named) {
      CustomerObjectBrain& animal = Animal({4, 0, 0});
      auto* picking = dynamic_cast<ShipperPickingObjectStateBehaviour*>(
          courier.GetObjectStateMachineController().GetState(ObjectState::PickingCustomerObject));
      picking->SetAnimal(&animal);
      // Destroy does not act at once, so a few frames run before the state is set and the courier
      // finds its target gone.
      engine::Object::Destroy(&animal.gameObject());
      Seconds(0.1f);
    }
    engine::LogCapture log;
    courier.GetObjectStateMachineController().SetState(ObjectState::PickingCustomerObject);
    EXPECT_EQ(StateOf(courier), ObjectState::Waiting);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Animal isn't linked!"));
  }
}

TEST_F(CourierTest, ADeliveringCourierFacesWhoComesAndSetsOffAgainWhenTheyLeave) {
  HumanObjectBrain& courier = Courier();
  courier.GetObjectStateMachineController().SetState(ObjectState::DeliveringCustomerObject);
  auto* movement = courier.GetComponent<MovementController>();
  EXPECT_TRUE(movement->IsMoving());
  engine::GameObject& visitor = engine::GameObject::Create("Player");
  visitor.SetTag("Player");
  visitor.transform().SetPosition({0, 0, 3});
  auto& collider = visitor.AddComponent<physics::SphereCollider>();
  Seconds(0.1f);
  // The trigger is called directly, so the test does not depend on physics finding the contact.
  courier.OnTriggerEnter(collider);
  EXPECT_FALSE(movement->IsMoving());
  Seconds(0.3f);
  const glm::vec3 facing = courier.transform().forward();
  const glm::vec3 toVisitor =
      glm::normalize(visitor.transform().position() - courier.transform().position());
  // Height is left out of both directions; a dot product above 0.95 means facing the visitor to
  // within about 18 degrees.
  EXPECT_GT(glm::dot(glm::vec3(facing.x, 0, facing.z), glm::vec3(toVisitor.x, 0, toVisitor.z)),
            0.95f);
  courier.OnTriggerExit(collider);
  EXPECT_TRUE(movement->IsMoving());
  const glm::vec3 target = Destination(courier);
  EXPECT_NEAR(target.x, -8, 0.51f);
  EXPECT_NEAR(target.z, -10, 0.51f);
}

// The way from the origin to the spawner is about 14 units, and 8 s is enough to walk it. With no
// pool to return to, the courier is switched off instead.
TEST_F(CourierTest, ACourierRetiredOutsideAPoolRunIsPutAwayWithAWarning) {
  HumanObjectBrain& courier = Courier();
  engine::LogCapture log;
  courier.GetObjectStateMachineController().SetState(ObjectState::ReturnToWaiting);
  Seconds(8);
  EXPECT_FALSE(courier.gameObject().activeSelf());
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "No object pool manager"));
}

TEST_F(CourierTest, ACourierDestroyedWhileCarryingAnAnimalLeavesTheAnimalSafe) {
  CustomerObjectBrain& animal = Animal({2, 0, 0});
  HumanObjectBrain& courier = Courier();
  Fetch(courier, animal);
  Seconds(0.9f);
  ASSERT_TRUE(courier.GetComponent<ObjectCarryController>()->IsCustomerCarrying());
  engine::Object::Destroy(&courier.gameObject());
  Seconds(0.5f);
  // The run ends with the courier gone: nothing may reach back into it.
}

}  // namespace
}  // namespace zorrel::world
