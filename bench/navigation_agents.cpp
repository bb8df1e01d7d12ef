// Time of one frame of 500 agents walking between random points of a 60 x 60 floor with a
// grid of pillars: path finding on each new destination, then movement every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"

namespace {

using namespace zorrel;

// The level, the baked surface and the 500 agents are set up once before the timed loop, so an
// iteration holds only the checks for new destinations and one host step. The fixed seed feeds all
// the random points.
void BM_Agents500(benchmark::State& state) {
  engine::FakeClock clock;
  engine::Host host({.seed = 11, .clock = &clock});
  auto& level = engine::GameObject::Create("Level");
  auto& surface = level.AddComponent<navigation::NavMeshSurface>();
  engine::GameObject::Create("Floor").AddComponent<navigation::NavWalkableArea>().size = {60, 60};
  // Both loops run through -25, -15, -5, 5, 15 and 25, which gives 36 pillars; at 3 wide and 10
  // apart they leave lanes 7 wide.
  for (int x = -25; x <= 25; x += 10) {
    for (int z = -25; z <= 25; z += 10) {
      auto& pillar = engine::GameObject::Create("Pillar");
      pillar.transform().SetPosition({static_cast<float>(x), 0, static_cast<float>(z)});
      pillar.AddComponent<navigation::NavMeshObstacle>().size = {3, 3};
    }
  }
  // Built once the floor and pillars exist, and before the grid is sampled for starting points.
  surface.BuildNavMesh();
  auto randomPoint = [&] {
    return glm::vec3(host.random().Range(-28.0f, 28.0f), 0, host.random().Range(-28.0f, 28.0f));
  };
  std::vector<navigation::NavMeshAgent*> agents;
  for (int i = 0; i < 500; ++i) {
    auto& object = engine::GameObject::Create("Agent");
    glm::vec3 start;
    surface.grid().SamplePosition(randomPoint(), 5, start);
    object.transform().SetPosition(start);
    auto& agent = object.AddComponent<navigation::NavMeshAgent>();
    agent.SetDestination(randomPoint());
    agents.push_back(&agent);
  }
  for (auto _ : state) {
    for (auto* agent : agents) {
      // The pending check comes first, so the distance is read only when no path is awaited, and a
      // waiting agent keeps its request.
      if (!agent->pathPending() && agent->remainingDistance() <= 0.5f)
        agent->SetDestination(randomPoint());
    }
    host.Step(1.0f / 30);
  }
}
BENCHMARK(BM_Agents500)->Unit(benchmark::kMicrosecond);

}  // namespace
