/*
 * Copies object trees with Instantiate and checks what the copy takes over, where its references
 * point, when it wakes and where it is placed. The Turret component supplies reflected fields,
 * some pointing inside its tree and some outside, next to fields that are not reflected. Probes
 * record the order in which a copy wakes. Setup wakes the originals too, so a test clears the
 * journal or keeps the original inactive before it looks at the copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/HostFixture.h"

namespace zorrel::engine::testing {

// A designer-configured component with references inside and outside its tree. Declared outside
// the file's anonymous namespace: its declaration names it by namespace.
class Turret final : public Component {
 public:
  float range = 1;
  std::string ammo;
  Ref<Transform> muzzle;
  GameObject* target = nullptr;
  std::vector<Ref<GameObject>> parts;
  int runtimeCounter = 0;  // not configured, so not copied
  bool awokeWithRange = false;
  // The original wakes with the default range of 1 and gets 9 later, so its flag stays false. The
  // flag is not reflected either, so a true value on the copy can only come from its own Awake
  // seeing the copied 9.
  void Awake() override { awokeWithRange = range == 9; }
};
// This list decides what a copy receives: a new field left out of it keeps its default in every
// copy.
ZORREL_REFLECT(Turret, range, ammo, muzzle, target, parts)

namespace {

using ::testing::ElementsAre;

void RegisterTurret() {
  ComponentRegistry::Global().Register<Turret>();
}

class Instantiating : public zorrel::testing::HostFixture {
 protected:
  Instantiating() { RegisterTurret(); }
  Journal journal;
};

TEST_F(Instantiating, CopiesTheTreeWithFieldsAndRemapsInnerReferences) {
  GameObject& outside = Make("Enemy");
  GameObject& original = Make("Turret");
  original.SetTag("Player");
  original.SetLayer(5);
  original.transform().SetPosition({1, 2, 3});
  GameObject& barrel = Make("Barrel", original);
  GameObject& muzzle = Make("Muzzle", barrel);
  muzzle.transform().SetLocalPosition({0, 0, 2});
  GameObject& hidden = Make("Hidden", original);
  hidden.SetActive(false);
  Turret& turret = original.AddComponent<Turret>();
  turret.range = 9;
  turret.ammo = "Shells";
  turret.muzzle = muzzle.transform();
  turret.target = &outside;
  // One part inside the tree and one outside it, so a single list has to be remapped element by
  // element.
  turret.parts = {barrel, outside};
  turret.runtimeCounter = 4;

  // Passing a component copies its whole object and returns the matching component of the copy.
  // The given position and the identity rotation, written w first, replace the original's pose.
  Turret& copy = Instantiate(turret, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
  GameObject& root = copy.gameObject();
  EXPECT_NE(&root, &original);
  EXPECT_EQ(root.name(), "Turret(Clone)");
  EXPECT_EQ(root.tag(), "Player");
  EXPECT_EQ(root.layer(), 5);
  EXPECT_EQ(copy.range, 9);
  EXPECT_EQ(copy.ammo, "Shells");
  // The original holds 4, but the copy starts from the default.
  EXPECT_EQ(copy.runtimeCounter, 0);
  EXPECT_TRUE(copy.awokeWithRange) << "fields are copied before the copy wakes";
  // Inner references point into the copy, outer ones stay.
  ASSERT_NE(copy.muzzle.Get(), nullptr);
  EXPECT_NE(copy.muzzle.Get(), &muzzle.transform());
  EXPECT_EQ(copy.muzzle->Path(), "Turret(Clone)/Barrel/Muzzle");
  EXPECT_EQ(copy.target, &outside);
  ASSERT_EQ(copy.parts.size(), 2u);
  EXPECT_EQ(copy.parts[0].Get(), &root.transform().Find("Barrel")->gameObject());
  EXPECT_EQ(copy.parts[1].Get(), &outside);
  // Pose and activity.
  EXPECT_EQ(root.transform().position(), glm::vec3(10, 0, 0));
  // The barrel sits at the turret's origin and the muzzle 2 along z from it, so a root at (10, 0,
  // 0) puts the muzzle at (10, 0, 2).
  EXPECT_EQ(copy.muzzle->position(), glm::vec3(10, 0, 2));
  EXPECT_FALSE(root.transform().Find("Hidden")->gameObject().activeSelf());
  EXPECT_TRUE(root.activeInHierarchy());
}

TEST_F(Instantiating, WakesTheCopyOnceInExecutionOrderAndKeepsDisabledComponentsDisabled) {
  GameObject& original = Make("Shop");
  original.SetActive(false);
  AddProbe(original, journal, false);
  GameObject& child = Make("Till", original);
  AddProbe<EarlyProbe>(child, journal, false);
  AddProbe<LateProbe>(child, journal, false).SetEnabled(false);
  ASSERT_TRUE(journal.empty());
  original.SetActive(true);
  journal.clear();

  GameObject& copy = Instantiate(original, nullptr);
  // The early probe on the child wakes before the plain one on the root, and the late probe comes
  // last. It is disabled, so its Awake has no OnEnable after it. Only the root's name gains the
  // "(Clone)" suffix.
  EXPECT_THAT(journal, ElementsAre("Till.Awake", "Till.OnEnable", "Shop(Clone).Awake",
                                   "Shop(Clone).OnEnable", "Till.Awake"));
  EXPECT_FALSE(copy.transform().GetChild(0)->gameObject().GetComponent<LateProbe>()->enabled());
}

TEST_F(Instantiating, CopyOfAnInactiveOriginalStaysAsleep) {
  GameObject& original = Make("Sleeping");
  original.SetActive(false);
  AddProbe(original, journal, false);
  GameObject& copy = Instantiate(original);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_TRUE(journal.empty());
}

TEST_F(Instantiating, UnderAParentUsesTheLocalPoseUnlessWorldSpaceIsAsked) {
  GameObject& parent = Make("Parent");
  parent.transform().SetPosition({100, 0, 0});
  GameObject& original = Make("Coin");
  original.transform().SetPosition({1, 0, 0});
  // The original's (1, 0, 0) is taken as a local position, so a parent at x = 100 puts the copy at
  // 101. With the flag below, the world position stays at 1 instead, whatever the parent's offset.
  EXPECT_EQ(Instantiate(original, &parent.transform()).transform().position(),
            glm::vec3(101, 0, 0));
  EXPECT_EQ(Instantiate(original, &parent.transform(), true).transform().position(),
            glm::vec3(1, 0, 0));
}

}  // namespace
}  // namespace zorrel::engine::testing
