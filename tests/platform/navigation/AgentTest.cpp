#include <gtest/gtest.h>

#include <glm/geometric.hpp>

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

}  // namespace
}  // namespace zorrel::navigation
