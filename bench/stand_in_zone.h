#pragma once

// The working ground of the worker benches: a 60 m floor with its navigation surface, a zone
// whose nurses idle in a 4 m square, four endless stand-in dispensers at its corners and eight
// patients waiting for a bandage in a row across it. A bench that needs more room builds more
// of them side by side.
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/navigation/Navigation.h"
#include "scene/zones/Zone.h"
#include "tests/support/world/WorldFakes.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::bench {

struct StandInZone {
  scene::Zone* zone = nullptr;
  std::vector<testing::FakeDispenser*> dispensers;
  std::vector<world::ObjectBrain*> patients;

  // Builds the ground in the current host's world around `origin`. Its surface bakes every
  // walkable area there is, or with `ownFloorOnly` its own floor alone (a ground beside another).
  void BuildStandInZone(glm::vec3 origin = glm::vec3(0), bool ownFloorOnly = false) {
    auto& floor = engine::GameObject::Create("Floor");
    floor.transform().SetPosition(origin);
    floor.AddComponent<navigation::NavWalkableArea>().size = {60, 60};
    auto& surface = floor.AddComponent<navigation::NavMeshSurface>();
    surface.collectChildrenOnly = ownFloorOnly;
    surface.BuildNavMesh();
    zone = &engine::GameObject::Create("Zone").AddComponent<scene::Zone>();
    zone->transform().SetPosition(origin);
    zone->nurseIdlePoint = &zone->transform();
    zone->nurseIdleZone = {4, 4};
    for (glm::vec3 at : {glm::vec3(-20, 0, -20), glm::vec3(20, 0, -20), glm::vec3(-20, 0, 20),
                         glm::vec3(20, 0, 20)}) {
      auto& shelf = engine::GameObject::Create("Shelf");
      shelf.transform().SetPosition(origin + at);
      auto& dispenser = shelf.AddComponent<testing::FakeDispenser>();
      dispenser.stock = 1 << 30;
      dispenser.recordOrders = false;  // an endless run would keep growing the log
      dispensers.push_back(&dispenser);
      zone->dispensers.push_back(&dispenser);
    }
    for (int i = 0; i < 8; ++i) {
      auto& object = engine::GameObject::Create("Patient");
      object.SetActive(false);
      object.transform().SetPosition(origin +
                                     glm::vec3(-14.0f + 4.0f * static_cast<float>(i), 0, 0));
      auto& brain = object.AddComponent<world::ObjectBrain>();
      brain.mainProcessStates.push_back({world::ObjectState::WaitingForTreatment,
                                         std::make_unique<world::DoNothingStateBehaviour>()});
      brain.defaultState = world::ObjectState::WaitingForTreatment;
      object.AddComponent<testing::FakeDemand>().required = {{"Bandage", -1}};
      object.SetActive(true);
      brain.Initialise(zone);
      patients.push_back(&brain);
    }
  }
};

}  // namespace zorrel::bench
