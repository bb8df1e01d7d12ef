/*
 * Destroys objects and components in several ways and checks when they disappear, in what order
 * their callbacks run and what weak references see afterwards. Destroy only marks its target, and
 * the teardown happens at the end of the frame that Step runs, or once a delay has passed;
 * DestroyImmediate acts on the spot. Probes write their callbacks to the fixture's journal, which
 * is cleared after setup where waking entries would get in the way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectWorld.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/HostFixture.h"

namespace zorrel::engine::testing {
namespace {

using ::testing::ElementsAre;

class Destroying : public zorrel::testing::HostFixture {
 protected:
  Journal journal;
};

TEST_F(Destroying, TakesEffectAtTheEndOfTheFrameChildrenFirstDisableBeforeDestroy) {
  GameObject& root = Make("Root");
  GameObject& child = Make("Child", root);
  // The false keeps the per-frame updates out of the journal, so only one-off callbacks such as
  // Start and OnDisable are compared.
  AddProbe(root, journal, false);
  AddProbe(child, journal, false);
  Ref<GameObject> rootRef = root;
  Ref<Probe> childProbe = child.GetComponent<Probe>();

  struct Killer final : Component {
    Ref<GameObject> target;
    Journal* journal = nullptr;
    bool seenAfterDestroy = false;
    void Update() override {
      if (!target)
        return;
      Destroy(target.Get());
      // Still there for the rest of the frame.
      seenAfterDestroy = target.IsAlive() && target->IsDestroying();
      target.Reset();
    }
  };
  // The killer sits on an object outside the tree it destroys, so its flag can still be read after
  // the frame.
  Killer& killer = Make("Killer").AddComponent<Killer>();
  killer.target = root;
  journal.clear();
  Step();
  EXPECT_TRUE(killer.seenAfterDestroy);
  // Both objects start before the killer's update marks them. At the end of the frame the whole
  // tree is disabled before any of it is destroyed, and the child precedes its parent in both
  // passes.
  EXPECT_THAT(journal, ElementsAre("Root.Start", "Child.Start", "Child.OnDisable", "Root.OnDisable",
                                   "Child.OnDestroy", "Root.OnDestroy"));
  EXPECT_TRUE(rootRef.IsGone());
  EXPECT_EQ(childProbe.Get(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);  // only the killer is left
}

TEST_F(Destroying, WeakReferenceStaysGoneWhenItsSlotIsReused) {
  GameObject& first = Make("First");
  Ref<GameObject> stale = first;
  // Frees the slot without waiting for a frame, so the next object made can take it.
  Object::DestroyImmediate(&first);
  GameObject& second = Make("Second");
  // The table hands the freed slot to the new object; the old reference must not see it.
  EXPECT_EQ(second.Handle().slot, stale.Handle().slot);
  EXPECT_EQ(stale.Get(), nullptr);
  EXPECT_TRUE(stale.IsGone());
  // A fresh reference to the same slot does resolve, so the stale one fails because of what it
  // remembers, not because the slot is empty.
  EXPECT_EQ(Ref<GameObject>(second).Get(), &second);
}

TEST_F(Destroying, ReferenceFromAnEarlierRunNeverResolvesInALaterOne) {
  Ref<GameObject> old;
  {
    FakeClock clock;
    // This host is the current one until the block ends, so the object belongs to its run and is
    // torn down with it, while the reference lives on.
    Host earlier({.clock = &clock});
    old = GameObject::Create("Old");
  }
  // The fixture's host is current again; build something in the same slot.
  Make("New");
  EXPECT_EQ(old.Get(), nullptr);
}

TEST_F(Destroying, LifetimeIsCancelledOnDestroyAndRenewedForPooledObjects) {
  GameObject& object = Make("Pooled");
  CancellationToken first = object.Lifetime();
  // Ends the current lifetime without destroying the object: tokens handed out earlier are
  // cancelled, and the next call to Lifetime returns one that is not.
  object.RenewLifetime();
  EXPECT_TRUE(first.IsCancelled());
  CancellationToken second = object.Lifetime();
  EXPECT_FALSE(second.IsCancelled());

  Probe& probe = AddProbe(object, journal, false);
  // A component has a lifetime token of its own, which must also be cancelled when its whole
  // object is destroyed.
  CancellationToken own = probe.Lifetime();
  Object::Destroy(&object);
  Step();
  EXPECT_TRUE(second.IsCancelled());
  EXPECT_TRUE(own.IsCancelled());
}

TEST_F(Destroying, DestroyingAComponentKeepsItsObject) {
  GameObject& object = Make("Holder");
  Probe& probe = AddProbe(object, journal, false);
  Ref<Probe> ref = probe;
  journal.clear();
  // Given a component rather than an object, Destroy removes just that component. It still gets
  // its Start in this frame, because removal waits for the end.
  Object::Destroy(&probe);
  EXPECT_NE(object.GetComponent<Probe>(), nullptr);  // until the end of the frame
  Step();
  EXPECT_THAT(journal, ElementsAre("Holder.Start", "Holder.OnDisable", "Holder.OnDestroy"));
  EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(ref.IsGone());
  EXPECT_FALSE(Ref<GameObject>(object).IsGone());
}

TEST_F(Destroying, DelayedDestroyWaitsForScaledTime) {
  GameObject& object = Make("Later");
  Ref<GameObject> ref = object;
  Object::Destroy(&object, 0.5f);
  // 0.4 s is short of the 0.5 s delay; the next 0.2 s bring the total to 0.6 s and pass it.
  StepSeconds(0.4f);
  EXPECT_TRUE(ref.IsAlive());
  StepSeconds(0.2f);
  EXPECT_TRUE(ref.IsGone());
}

TEST_F(Destroying, ComponentAddedByATearDownCallbackGoesWithItsObject) {
  struct Mourner final : Component {
    Journal* journal = nullptr;
    // Adds a probe to an object already being torn down. The probe would write to the journal if
    // it ever woke, so an empty journal proves that it did not.
    void OnDisable() override { AddProbe(gameObject(), *journal); }
    void OnDestroy() override { AddProbe(gameObject(), *journal); }
  };
  GameObject& object = Make("Mourned");
  object.AddComponent<Mourner>().journal = &journal;
  Step();
  Object::Destroy(&object);
  Step();
  // Neither late component woke, and no frame reaches them once their object is freed.
  EXPECT_TRUE(journal.empty());
  Step(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Destroying, ObjectDestroyedByAnotherDestroyCallbackGoesTheSameFrame) {
  struct Chain final : Component {
    Ref<GameObject> next;
    // Marks the next object while the end-of-frame teardown is already running, so that teardown
    // has to pick up new entries before the single Step returns.
    void OnDestroy() override { Destroy(next.Get()); }
  };
  GameObject& a = Make("A");
  GameObject& b = Make("B");
  a.AddComponent<Chain>().next = b;
  Ref<GameObject> refB = b;
  Object::Destroy(&a);
  Step();
  EXPECT_TRUE(refB.IsGone());
}

TEST_F(Destroying, ATearDownCallbackCannotMoveObjectsIntoOrOutOfTheDyingTree) {
  // A carrier dropping what it holds, or adopting a stray, while it is being destroyed.
  struct Mover final : Component {
    Transform* release = nullptr;
    Transform* adopt = nullptr;
    // Both moves are attempted in the middle of the teardown and must have no effect: the held
    // object stays a child and dies with the carrier, and the stray stays a root and survives.
    void OnDisable() override {
      release->SetParent(nullptr);
      adopt->SetParent(&transform());
    }
  };
  GameObject& carrier = Make("Carrier");
  GameObject& held = Make("Held", carrier);
  GameObject& stray = Make("Stray");
  Mover& mover = carrier.AddComponent<Mover>();
  mover.release = &held.transform();
  mover.adopt = &stray.transform();
  Ref<GameObject> heldRef = held;
  Object::Destroy(&carrier);
  Step();
  EXPECT_TRUE(heldRef.IsGone());  // went with its parent, not left listed as a root
  EXPECT_EQ(stray.transform().parent(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);  // only the stray is left
}

}  // namespace
}  // namespace zorrel::engine::testing
