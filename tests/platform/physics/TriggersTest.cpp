#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Colliders.h"

namespace zorrel::physics {
namespace {

// Writes down every trigger callback its object gets, as "enter:Other".
class TriggerLog final : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(engine::Collider& other) override { Write("enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Write("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* what, engine::Collider& other) {
    log->push_back(name() + ":" + what + ":" + other.name());
  }
};

class Triggers : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the Host, whose tear-down still sends exits
  engine::FakeClock clock;
  engine::Host host{{.fixedDeltaTime = 0.02f, .clock = &clock}};

  engine::GameObject& Sphere(const char* name, glm::vec3 at, float radius, bool trigger) {
    auto& object = engine::GameObject::Create(name);
    object.transform().SetPosition(at);
    auto& collider = object.AddComponent<SphereCollider>();
    collider.radius = radius;
    collider.isTrigger = trigger;
    object.AddComponent<TriggerLog>().log = &log;
    return object;
  }
  void FixedStep() { host.Step(0.02f); }
};

TEST_F(Triggers, TeleportInAndOutGivesEnterStayExitToBothSides) {
  Sphere("Zone", {0, 0, 0}, 2, true);
  auto& player = Sphere("Player", {10, 0, 0}, 0.5f, false);
  FixedStep();
  EXPECT_TRUE(log.empty());

  player.transform().SetPosition({1, 0, 0});
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:enter:Player", "Player:enter:Zone"}));
  log.clear();
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:stay:Player", "Player:stay:Zone"}));
  log.clear();
  player.transform().SetPosition({10, 0, 0});
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:exit:Player", "Player:exit:Zone"}));
}

TEST_F(Triggers, DeactivatingInsideTheTriggerSendsExitAtOnceAndReactivatingEntersAgain) {
  Sphere("Zone", {0, 0, 0}, 2, true);
  auto& player = Sphere("Player", {1, 0, 0}, 0.5f, false);
  FixedStep();
  log.clear();
  player.SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:exit:Player", "Player:exit:Zone"}));
  log.clear();
  FixedStep();
  EXPECT_TRUE(log.empty());
  player.SetActive(true);
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:enter:Player", "Player:enter:Zone"}));
}

TEST_F(Triggers, DestroyedInsideTheTriggerSendsExitWhenTheDestroyHappens) {
  Sphere("Zone", {0, 0, 0}, 2, true);
  auto& player = Sphere("Player", {1, 0, 0}, 0.5f, false);
  FixedStep();
  log.clear();
  engine::Ref<engine::GameObject> ref(player);
  engine::Object::Destroy(&player);
  FixedStep();  // the step still sees it; the destroy at the end of the frame ends the contact
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:stay:Player", "Player:stay:Zone",
                                           "Zone:exit:Player", "Player:exit:Zone"}));
  log.clear();
  FixedStep();
  EXPECT_TRUE(log.empty());
}

// Destroys whatever enters it, from inside the callback.
class Crusher final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    engine::Object::DestroyImmediate(&other.gameObject());
  }
};

TEST_F(Triggers, AnObjectDestroyedInsideACallbackGetsNothingMore) {
  auto& zone = Sphere("Zone", {0, 0, 0}, 2, true);
  zone.AddComponent<Crusher>();
  Sphere("Player", {1, 0, 0}, 0.5f, false);
  FixedStep();
  // The crusher saw the enter first and destroyed the player: the player, never told of the
  // contact, hears neither its start nor its end.
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:enter:Player", "Zone:exit:Player"}));
}

TEST_F(Triggers, TwoSolidCollidersDoNotTrigger) {
  Sphere("A", {0, 0, 0}, 1, false);
  Sphere("B", {0.5f, 0, 0}, 1, false);
  FixedStep();
  EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, IgnoredPairsNeverTouch) {
  auto& zone = Sphere("Zone", {0, 0, 0}, 2, true);
  auto& player = Sphere("Player", {1, 0, 0}, 0.5f, false);
  PhysicsWorld::Current().IgnoreCollision(*zone.GetComponent<SphereCollider>(),
                                          *player.GetComponent<SphereCollider>());
  FixedStep();
  EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, OverlapFillsAtMostTheBufferAndHonoursTheLayerMask) {
  for (int i = 0; i < 5; ++i) {
    auto& object = engine::GameObject::Create("Crate");
    object.transform().SetPosition({static_cast<float>(i) * 0.1f, 0, 0});
    object.SetLayer(i < 3 ? 3 : 4);
    object.AddComponent<BoxCollider>();
  }
  Collider* buffer[4] = {nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(PhysicsWorld::Current().OverlapSphere({0, 0, 0}, 1, buffer, 2), 2);
  EXPECT_EQ(buffer[2], nullptr);  // nothing written past the capacity given
  EXPECT_EQ(PhysicsWorld::Current().OverlapSphere({0, 0, 0}, 1, buffer, 4, LayerMask::Layer(4)), 2);
  EXPECT_EQ(PhysicsWorld::Current().OverlapSphere({0, 0, 0}, 1, buffer, 4, LayerMask::Layer(3)), 3);
}

TEST_F(Triggers, RaycastFindsTheNearestCollider) {
  Sphere("Far", {10, 0, 0}, 1, false);
  Sphere("Near", {5, 0, 0}, 1, false);
  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::Current().Raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
  EXPECT_EQ(hit.collider->name(), "Near");
  EXPECT_NEAR(hit.distance, 4, 1e-3);
}

}  // namespace
}  // namespace zorrel::physics
