// A small walking world for actor behaviour tests: a Host on a fake clock, a floor with its
// navigation surface, a zone, and helpers that make walking actors with a state list, plain
// brains in a given state, and item cases.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Colliders.h"
#include "scene/blueprint/CustomerRecord.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/zones/Zone.h"
#include "world/carrying/ItemCarryController.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/carrying/ObjectCarryController.h"
#include "world/carrying/PackageController.h"
#include "world/hub/CustomerObjectBrain.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/movement/MovementController.h"

namespace zorrel::testing {

// GoogleTest constructs the fixture anew for each test, so the clock, host, zone and records start
// fresh every time.
class ActorFixture : public ::testing::Test {
 protected:
  // The members below, host included, are built before this body runs, so objects can be created
  // here. The floor gets its size before BuildNavMesh runs.
  ActorFixture() {
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.AddComponent<navigation::NavWalkableArea>().size = {60, 60};
    floor.AddComponent<navigation::NavMeshSurface>().BuildNavMesh();
    zone = &engine::GameObject::Create("Zone").AddComponent<scene::Zone>();
    bandage.ItemType = "Bandage";
    look.ModelHeight = 0.4f;
    cat.CarryingHeight = 1;
  }

  using States =
      std::vector<std::pair<world::ObjectState, std::unique_ptr<world::BaseObjectStateBehaviour>>>;

  // A walking human with item and animal carriers and the given states; `extra` adds
  // components before it wakes.
  template <class Extra>
  world::HumanObjectBrain& Walker(std::string_view name, glm::vec3 at, States states,
                                  world::ObjectState first, Extra extra) {
    engine::GameObject& object = engine::GameObject::Create(name);
    // Kept inactive while components are added and fields filled in, so that they wake with the
    // stats, states and default state already set.
    object.SetActive(false);
    object.transform().SetPosition(at);
    auto& brain = object.AddComponent<world::HumanObjectBrain>();
    brain.statContainer.stats = {{world::StatType::MovementSpeed, 5, 0},
                                 {world::StatType::ItemCarryCapacity, 3, 0},
                                 {world::StatType::ObjectCarryCapacity, 2, 0},
                                 {world::StatType::ObjectPickupDuration, 0.5f, 0}};
    // The behaviours move into the brain, which owns them from here on; a States value therefore
    // serves one walker.
    for (auto& [state, behaviour] : states)
      brain.mainProcessStates.push_back({state, std::move(behaviour)});
    brain.defaultState = first;
    auto& agent = object.AddComponent<navigation::NavMeshAgent>();
    agent.stoppingDistance = 0.1f;
    agent.acceleration = 50;
    object.AddComponent<world::MovementController>();
    // Read at the time of the call: a test clears withCarriers before making the walker, and
    // walkers made earlier keep their carriers.
    if (withCarriers) {
      object.AddComponent<world::ItemCarryController>();
      object.AddComponent<world::ObjectCarryController>();
    }
    extra(object);
    object.SetActive(true);
    brain.Initialise(zone);
    return brain;
  }
  // A brain in `state` (a behaviour that does nothing), with what `extra` adds.
  template <class Brain = world::ObjectBrain, class Extra>
  Brain& Standing(std::string_view name, glm::vec3 at, world::ObjectState state, Extra extra) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetActive(false);
    object.transform().SetPosition(at);
    auto& brain = object.AddComponent<Brain>();
    brain.mainProcessStates.push_back({state, std::make_unique<world::DoNothingStateBehaviour>()});
    // Gives the brain these three states as well, so a test can move it into them. The one it
    // already has is skipped to avoid a duplicate: starting in Treated leaves three entries,
    // starting in a state outside this list leaves four.
    for (world::ObjectState other : {world::ObjectState::Picked, world::ObjectState::Treated,
                                     world::ObjectState::WaitingForTreatment}) {
      if (other != state)
        brain.mainProcessStates.push_back(
            {other, std::make_unique<world::DoNothingStateBehaviour>()});
    }
    brain.defaultState = state;
    extra(object);
    object.SetActive(true);
    // A customer brain also takes a customer record. The choice is made at compile time because
    // the branch not taken need not compile for the given Brain.
    if constexpr (std::is_same_v<Brain, world::CustomerObjectBrain>) {
      brain.Initialise(&cat, zone);
    } else {
      brain.Initialise(zone);
    }
    return brain;
  }
  // Each call creates its own view and holder objects, but all cases are given pointers to the
  // fixture's one bandage and one look. The caller owns the returned case.
  std::unique_ptr<world::ItemStorageCase> Item() {
    engine::GameObject& view = engine::GameObject::Create("View");
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    return std::make_unique<world::ItemStorageCase>(&view, bandage.ItemType, &bandage, &look,
                                                    &holder);
  }
  // A brain without an item carrier counts as carrying 0.
  static int Carried(const world::ObjectBrain& brain) {
    auto* carrier = brain.GetComponent<world::ItemCarryController>();
    return carrier != nullptr ? carrier->CarryingItemsAmount() : 0;
  }
  static world::ObjectState StateOf(world::ObjectBrain& brain) {
    return brain.GetObjectStateMachineController().CurrentState();
  }
  void Seconds(float seconds) {
    // Rounds to the nearest whole frame at 60 a second: 0.03 s is 1.8 frames and steps 2, while
    // 0.005 s is 0.3 and steps none.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) {
      // The clock moves first, so each step runs at its new time.
      clock.Advance(1.0 / 60);
      host.Step(1.0f / 60);
    }
  }
  // Builds a one-entry list with a default-constructed T. It uses emplace_back because the entries
  // hold unique_ptr, which a braced list would have to copy.
  template <class T>
  static States Only(world::ObjectState state) {
    States states;
    states.emplace_back(state, std::make_unique<T>());
    return states;
  }

  // Declared before host, which takes its address: members are destroyed in reverse order, so the
  // clock outlives the host.
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  // Walkers made with their item and animal carriers.
  bool withCarriers = true;
  // Points at the component made in the constructor; the fixture does not own it.
  scene::Zone* zone = nullptr;
  scene::ItemRecord bandage;
  scene::ItemReplacementRecord look;
  scene::CustomerRecord cat;
};

}  // namespace zorrel::testing
