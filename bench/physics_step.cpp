// Time of one fixed step of the trigger world: 2,000 colliders (a tenth of them triggers) spread
// over a 100 x 100 yard, every one moved by code before each step.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Colliders.h"

namespace {

using namespace zorrel;

void BM_TriggerStep2000(benchmark::State& state) {
  engine::FakeClock clock;
  engine::Host host({.seed = 7, .clock = &clock});
  std::vector<engine::Transform*> moving;
  for (int i = 0; i < 2000; ++i) {
    auto& object = engine::GameObject::Create("Body");
    object.transform().SetPosition(
        {host.random().Range(0.0f, 100.0f), 0, host.random().Range(0.0f, 100.0f)});
    if (i % 10 == 0) {
      auto& c = object.AddComponent<physics::BoxCollider>();
      c.SetTrigger(true);
      c.SetSize({3, 2, 3});
    } else {
      object.AddComponent<physics::SphereCollider>().SetRadius(0.4f);
      moving.push_back(&object.transform());
    }
  }
  physics::PhysicsWorld& world = physics::PhysicsWorld::Current();
  world.Step();
  int frame = 0;
  for (auto _ : state) {
    const float dx = (frame++ % 2 == 0) ? 0.3f : -0.3f;
    for (engine::Transform* t : moving)
      t->SetPosition(t->position() + glm::vec3(dx, 0, 0));
    world.Step();
  }
  state.counters["contacts"] = world.contactCount();
}
BENCHMARK(BM_TriggerStep2000)->Unit(benchmark::kMicrosecond);

}  // namespace
