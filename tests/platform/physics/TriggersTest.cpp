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
    collider.SetRadius(radius);
    collider.SetTrigger(trigger);
    object.AddComponent<TriggerLog>().log = &log;
    return object;
  }
  void FixedStep() { host.Step(0.02f); }
  // Long enough for every collider to be filed as settled; what it sent is forgotten.
  void Rest() {
    for (int i = 0; i < 120; ++i)
      FixedStep();
    log.clear();
  }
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

// Triggers that have rested long enough to be filed as settled still see every change: a move of
// themselves or of a parent, a change of their own fields, a pair rule changed, a place reused.
TEST_F(Triggers, SettledCollidersStillSeeEveryChange) {
  auto& holder = engine::GameObject::Create("Holder");
  auto& zone = Sphere("Zone", {0, 0, 0}, 2, true);
  zone.transform().SetParent(&holder.transform());
  auto& player = Sphere("Player", {10, 0, 0}, 0.5f, false);
  auto& zoneCollider = *zone.GetComponent<SphereCollider>();
  auto& playerCollider = *player.GetComponent<SphereCollider>();
  Rest();

  zoneCollider.SetRadius(12);  // grows over the resting player
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:enter:Player", "Player:enter:Zone"}));
  Rest();
  PhysicsWorld::Current().IgnoreCollision(zoneCollider, playerCollider);
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:exit:Player", "Player:exit:Zone"}));
  PhysicsWorld::Current().IgnoreCollision(zoneCollider, playerCollider, false);
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:exit:Player", "Player:exit:Zone",
                                           "Zone:enter:Player", "Player:enter:Zone"}));
  Rest();
  holder.transform().SetPosition({40, 0, 0});  // the parent carries the zone away
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:exit:Player", "Player:exit:Zone"}));
  Rest();
  zoneCollider.SetTrigger(false);
  player.transform().SetPosition({40, 0, 0});
  FixedStep();
  EXPECT_TRUE(log.empty());  // two solid colliders
  Rest();

  // A settled collider destroyed and its place taken by a newcomer elsewhere.
  engine::Object::DestroyImmediate(&zone);
  Sphere("Newcomer", {-30, 0, 0}, 1, true);
  FixedStep();
  EXPECT_TRUE(log.empty());
  player.transform().SetPosition({-30, 0, 0});
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Player:enter:Newcomer", "Newcomer:enter:Player"}));
  EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 2);
}

// The colliders of one object hear its moves together, whichever of them comes and goes, and a
// move reaches them through every level of parents, the old ones' and the new ones'.
TEST_F(Triggers, EveryColliderOfAnObjectHearsItsMoves) {
  Sphere("Zone", {0, 0, 0}, 2, true);
  auto& grand = engine::GameObject::Create("Grand");
  auto& parent = engine::GameObject::Create("Parent");
  parent.transform().SetParent(&grand.transform());
  auto& player = Sphere("Player", {10, 0, 0}, 0.5f, false);
  player.transform().SetParent(&parent.transform());
  auto& box = player.AddComponent<BoxCollider>();  // the last joined: first to hear
  const std::vector<std::string> bothEnter{"Zone:enter:Player", "Player:enter:Zone",
                                           "Zone:enter:Player", "Player:enter:Zone"};
  Rest();

  grand.transform().SetPosition({-10, 0, 0});
  FixedStep();
  EXPECT_EQ(log, bothEnter);
  Rest();
  box.SetEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:exit:Player", "Player:exit:Zone"}));
  Rest();
  parent.transform().SetPosition({10, 0, 0});  // the sphere, left alone, still hears
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:exit:Player", "Player:exit:Zone"}));
  box.SetEnabled(true);
  Rest();

  auto& other = engine::GameObject::Create("Other");
  other.transform().SetPosition({30, 0, 0});
  player.transform().SetParent(&other.transform(), false);
  Rest();
  grand.transform().SetPosition({-20, 0, 0});  // no longer its parent's parent
  FixedStep();
  EXPECT_TRUE(log.empty());
  other.transform().SetPosition({-10, 0, 0});
  FixedStep();
  EXPECT_EQ(log, bothEnter);
}

// Stays skip objects whose components leave them alone, and reach one that gains a handler.
TEST_F(Triggers, StaysGoOnlyWhereAComponentHandlesThem) {
  auto& zone = engine::GameObject::Create("Zone");
  zone.AddComponent<SphereCollider>().SetTrigger(true);
  auto& player = engine::GameObject::Create("Player");
  player.AddComponent<SphereCollider>();
  FixedStep();
  FixedStep();
  EXPECT_FALSE(zone.hearsTriggerStay());
  EXPECT_FALSE(player.hearsTriggerStay());
  zone.AddComponent<TriggerLog>().log = &log;
  EXPECT_TRUE(zone.hearsTriggerStay());
  FixedStep();
  FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:stay:Player", "Zone:stay:Player"}));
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
