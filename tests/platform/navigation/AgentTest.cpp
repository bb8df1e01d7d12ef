#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "bench/engine_allocations.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"

namespace zorrel::navigation {
namespace {

class Agents : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  NavMeshSurface* surface = nullptr;
  NavMeshObstacle* wall = nullptr;

  void SetUp() override {
    auto& level = engine::GameObject::Create("Level");
    surface = &level.AddComponent<NavMeshSurface>();
    auto& floor = engine::GameObject::Create("Floor");
    floor.AddComponent<NavWalkableArea>().size = {20, 10};
    auto& wallObject = engine::GameObject::Create("Wall");
    wallObject.transform().SetPosition({0, 0, -1.5f});
    wall = &wallObject.AddComponent<NavMeshObstacle>();
    wall->size = {0.5f, 7};
    surface->BuildNavMesh();
  }

  NavMeshAgent& Agent(glm::vec3 at) {
    auto& object = engine::GameObject::Create("Agent");
    object.transform().SetPosition(at);
    auto& agent = object.AddComponent<NavMeshAgent>();
    agent.speed = 4;
    agent.acceleration = 20;
    agent.stoppingDistance = 0.2f;
    return agent;
  }
  // Steps until `done` or the frame budget runs out; returns the frames used.
  template <class Done>
  int RunUntil(Done done, int budget = 2000) {
    for (int i = 0; i < budget; ++i) {
      if (done())
        return i;
      host.Step(1.0f / 30);
    }
    return budget;
  }
};

TEST_F(Agents, WalksAroundTheWallAndStopsWithinStoppingDistance) {
  NavMeshAgent& agent = Agent({-5, 0, -3});
  ASSERT_TRUE(agent.SetDestination({5, 0, -3}));
  EXPECT_TRUE(agent.pathPending());
  host.Step(1.0f / 30);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());

  const NavGrid& grid = surface->grid();
  int frames = RunUntil([&] {
    EXPECT_TRUE(grid.IsWalkable(agent.transform().position())) << "walked into the wall";
    return agent.remainingDistance() <= agent.stoppingDistance &&
           glm::length(agent.velocity()) < 0.01f;
  });
  EXPECT_LT(frames, 2000);
  const float left = glm::length(agent.transform().position() - glm::vec3(5, 0, -3));
  EXPECT_LE(left, agent.stoppingDistance + 0.05f);
  // It went around: the straight way is 10, the way round the wall's end is longer.
  EXPECT_GT(frames / 30.0f * agent.speed, 10.0f);
}

TEST_F(Agents, ReplansAfterARebuildThatOpensTheWay) {
  NavMeshAgent& agent = Agent({-5, 0, -3});
  agent.SetDestination({5, 0, -3});
  host.Step(1.0f / 30);
  ASSERT_GT(agent.pathCorners().size(), 2u);
  wall->SetEnabled(false);
  auto operation = surface->UpdateNavMesh();
  EXPECT_FALSE(operation->isDone());
  host.Step(1.0f / 30);
  EXPECT_TRUE(operation->isDone());
  host.Step(1.0f / 30);
  EXPECT_EQ(agent.pathCorners().size(), 2u);  // straight through where the wall was
}

TEST_F(Agents, ARebuildAskedForDuringARebuildIsRunAfterIt) {
  int completed = 0;
  auto first = surface->UpdateNavMesh();
  auto s1 = first->completed().Subscribe([&] { ++completed; });
  auto second = surface->UpdateNavMesh();
  auto s2 = second->completed().Subscribe([&] { completed += 10; });
  host.Step(1.0f / 30);
  EXPECT_TRUE(first->isDone());
  EXPECT_FALSE(second->isDone());
  host.Step(1.0f / 30);
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(completed, 11);
}

// A new object at `at` with a rectangle component (a walkable area or an obstacle) of `size`.
template <class Rect>
Rect& AddRect(const char* name, glm::vec3 at, glm::vec2 size) {
  auto& object = engine::GameObject::Create(name);
  object.transform().SetPosition(at);
  auto& rect = object.AddComponent<Rect>();
  rect.size = size;
  return rect;
}

// A build takes in the enabled areas and carving obstacles of active objects, from every loaded
// scene or, with `collectChildrenOnly`, from under the surface's own object only.
TEST_F(Agents, ABuildTakesInOnlyEnabledAreasAndCarvingObstaclesOfActiveObjects) {
  AddRect<NavWalkableArea>("Far Floor", {30, 0, 0}, {4, 4});
  AddRect<NavWalkableArea>("Hidden Floor", {-30, 0, 0}, {4, 4}).gameObject().SetActive(false);
  AddRect<NavWalkableArea>("Switched Off Floor", {60, 0, 0}, {4, 4}).SetEnabled(false);
  auto& under = AddRect<NavWalkableArea>("Surface's Own Floor", {0, 0, 20}, {4, 4});
  under.transform().SetParent(&surface->transform(), true);
  AddRect<NavMeshObstacle>("Crate", {5, 0, 3}, {2, 2}).carving = false;
  AddRect<NavMeshObstacle>("Switched Off Pillar", {-6, 0, 3}, {2, 2}).SetEnabled(false);
  AddRect<NavMeshObstacle>("Pillar", {30, 0, 0}, {2, 2});

  surface->BuildNavMesh();
  const NavGrid& grid = surface->grid();
  EXPECT_TRUE(grid.IsWalkable({0, 0, 3})) << "the first floor";
  EXPECT_TRUE(grid.IsWalkable({31.5f, 0, 1.5f})) << "a floor of another object";
  EXPECT_FALSE(grid.IsWalkable({30, 0, 0})) << "under a carving obstacle";
  EXPECT_FALSE(grid.IsWalkable({-30, 0, 0})) << "a floor on an inactive object";
  EXPECT_FALSE(grid.IsWalkable({60, 0, 0})) << "a switched-off floor";
  EXPECT_TRUE(grid.IsWalkable({5, 0, 3})) << "under an obstacle that does not carve";
  EXPECT_TRUE(grid.IsWalkable({-6, 0, 3})) << "under a switched-off obstacle";
  EXPECT_TRUE(grid.IsWalkable({0, 0, 20})) << "a floor under the surface";
  EXPECT_FALSE(grid.IsWalkable({0, 0, -1.5f})) << "the wall";

  surface->collectChildrenOnly = true;
  surface->BuildNavMesh();
  EXPECT_TRUE(surface->grid().IsWalkable({0, 0, 20}));
  EXPECT_FALSE(surface->grid().IsWalkable({0, 0, 3})) << "not under the surface";
  EXPECT_FALSE(surface->grid().IsWalkable({31.5f, 0, 1.5f}));
}

TEST_F(Agents, StoppedAgentBrakesAndWarpDropsThePath) {
  NavMeshAgent& agent = Agent({-5, 0, 3});
  agent.SetDestination({5, 0, 3});
  host.Run(10, 1.0f / 30);
  agent.SetIsStopped(true);
  host.Run(30, 1.0f / 30);
  EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
  agent.Warp({0, 0, 4});
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.transform().position(), glm::vec3(0, 0, 4));
}

// A controller that writes the position each frame, as the player's does from the joystick: here
// it pushes out across the floor's west edge at a slant.
TEST_F(Agents, AnEnabledAgentKeepsAMovedTransformOnTheSurfaceAndSlidesAlongTheEdge) {
  for (const bool enabled : {true, false}) {
    NavMeshAgent& agent = Agent({-9, 0, -4});
    agent.SetEnabled(enabled);
    engine::Transform& t = agent.transform();
    for (int frame = 0; frame < 20; ++frame) {
      t.SetPosition(t.position() + glm::vec3(-0.2f, 0, 0.1f));
      host.Step(1.0f / 30);
      if (enabled) {
        ASSERT_TRUE(surface->grid().IsWalkable(t.position())) << "frame " << frame;
      }
    }
    if (enabled) {
      EXPECT_NEAR(t.position().x, -10, 1e-3f) << "stopped at the edge";
      EXPECT_NEAR(t.position().z, -2, 1e-3f) << "and slid along it the whole way";
    } else {
      EXPECT_NEAR(t.position().x, -13, 1e-3f) << "a disabled agent leaves the move alone";
      EXPECT_NEAR(t.position().z, -2, 1e-3f);
    }
    engine::Object::Destroy(&agent.gameObject());
    host.Step(1.0f / 30);
  }
}

TEST_F(Agents, AWarpCrossesTheWallAndALaterMoveIsKeptFromThere) {
  NavMeshAgent& agent = Agent({-2, 0, -3});
  host.Step(1.0f / 30);
  agent.Warp({2, 0, -3});
  host.Step(1.0f / 30);
  EXPECT_EQ(agent.transform().position(), glm::vec3(2, 0, -3)) << "a warp is not cut";
  // Back towards the wall from the far side: stopped at its carved border there.
  agent.transform().SetPosition({-1, 0, -3});
  host.Step(1.0f / 30);
  EXPECT_NEAR(agent.transform().position().x, 0.5f, 1e-3f);
}

// A rebuild that carves the ground under a standing agent: its next move starts from the nearest
// walkable place, so it is pushed out rather than left free to wander off the surface.
TEST_F(Agents, AnAgentWhoseGroundWasCarvedAwayIsPushedBackOnTheSurface) {
  NavMeshAgent& agent = Agent({5, 0, 3});
  host.Step(1.0f / 30);
  auto& crate = engine::GameObject::Create("Crate");
  crate.transform().SetPosition({5, 0, 3});
  crate.AddComponent<NavMeshObstacle>().size = {1, 1};
  surface->BuildNavMesh();
  agent.transform().SetPosition({5.05f, 0, 3});
  host.Step(1.0f / 30);
  const glm::vec3 at = agent.transform().position();
  EXPECT_TRUE(surface->grid().IsWalkable(at));
  EXPECT_LT(glm::distance(at, glm::vec3(5, 0, 3)), 1.0f) << "pushed out at the crate's side";
}

TEST_F(Agents, KeepingAnAgentOnTheSurfaceAllocatesNothing) {
  NavMeshAgent& agent = Agent({-2, 0, -3});
  engine::Transform& t = agent.transform();
  const auto push = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      t.SetPosition(t.position() + glm::vec3(0.15f, 0, 0.05f));  // into the wall, along it
      host.Step(1.0f / 30);
    }
  };
  push(5);
  const long before = bench::Allocations();
  push(30);
  EXPECT_EQ(bench::Allocations() - before, 0);
  EXPECT_NEAR(t.position().x, -0.5f, 1e-3f) << "pushed against the wall the whole time";
}

}  // namespace
}  // namespace zorrel::navigation
