#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/HostFixture.h"

namespace zorrel::engine::testing {
namespace {

using ::testing::ElementsAre;

// One fixed step per frame, so every frame shows each phase once.
class Lifecycle : public zorrel::testing::HostFixture {
 protected:
  Lifecycle() : HostFixture({.fixedDeltaTime = kFrame}) {}
  Journal journal;
};

TEST_F(Lifecycle, OneFrameRunsStartThenFixedUpdateLateInFrameOrder) {
  GameObject& a = Make("A");
  AddProbe(a, journal);
  EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(Lifecycle, ExecutionOrderBeatsCreationOrderInEveryPhase) {
  // Created in the order Late, Plain, Early; they must run Early, Plain, Late.
  Scene scene = SceneManager::CreateScene("Level");
  GameObject& late = GameObject::Create("Late", scene);
  GameObject& plain = GameObject::Create("Plain", scene);
  GameObject& early = GameObject::Create("Early", scene);
  for (GameObject* object : {&late, &plain, &early})
    object->SetActive(false);
  AddProbe<LateProbe>(late, journal, false);
  AddProbe(plain, journal, false);
  AddProbe<EarlyProbe>(early, journal, false);
  // Waking a batch (a loaded scene, a copied tree) goes by execution order too.
  for (GameObject* object : {&late, &plain, &early})
    object->SetActive(true);
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("Early.Start", "Plain.Start", "Late.Start"));

  journal.clear();
  for (GameObject* object : {&late, &plain, &early}) {
    object->GetComponent<Probe>()->recordFrames = true;
  }
  Step();
  EXPECT_THAT(journal, ElementsAre("Early.FixedUpdate", "Plain.FixedUpdate", "Late.FixedUpdate",
                                   "Early.Update", "Plain.Update", "Late.Update",
                                   "Early.LateUpdate", "Plain.LateUpdate", "Late.LateUpdate"));
}

TEST_F(Lifecycle, AWakingTreeWakesByExecutionOrderThenInTreeOrder) {
  GameObject& root = Make("Root");
  root.SetActive(false);
  AddProbe(root, journal, false);
  AddProbe<LateProbe>(Make("Late 1", root), journal, false);
  GameObject& early = Make("Early 1", root);
  AddProbe<EarlyProbe>(early, journal, false);
  AddProbe(Make("Plain", early), journal, false);
  AddProbe<LateProbe>(Make("Late 2", root), journal, false);
  AddProbe<EarlyProbe>(Make("Early 2", root), journal, false);
  root.SetActive(true);
  EXPECT_THAT(journal,
              ElementsAre("Early 1.Awake", "Early 1.OnEnable", "Early 2.Awake", "Early 2.OnEnable",
                          "Root.Awake", "Root.OnEnable", "Plain.Awake", "Plain.OnEnable",
                          "Late 1.Awake", "Late 1.OnEnable", "Late 2.Awake", "Late 2.OnEnable"));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateWaitsForTheNextFrame) {
  struct Spawner final : Component {
    Journal* journal = nullptr;
    bool done = false;
    void Update() override {
      if (done)
        return;
      done = true;
      AddProbe(Make(), *journal);
    }
    static GameObject& Make() { return GameObject::Create("Spawned"); }
  };
  Make("Spawner").AddComponent<Spawner>().journal = &journal;
  Step();
  // Awake and enable run at once; nothing else of it in the frame that made it.
  EXPECT_THAT(journal, ElementsAre("Spawned.Awake", "Spawned.OnEnable"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("Spawned.Start", "Spawned.FixedUpdate", "Spawned.Update",
                                   "Spawned.LateUpdate"));
}

// Rounds of components switched off, on, and off and on again, between frames and inside an
// update: each frame runs exactly the enabled ones, in creation order; one switched on between
// frames runs in the next, one switched on inside an update (even right after going off) waits
// a frame.
TEST_F(Lifecycle, SwitchingComponentsOffAndOnKeepsEachPhaseInCreationOrder) {
  struct Switcher final : Component {
    std::vector<Probe*> off;
    std::vector<Probe*> on;
    void Update() override {
      for (Probe* probe : off)
        probe->SetEnabled(false);
      for (Probe* probe : on)
        probe->SetEnabled(true);
      off.clear();
      on.clear();
    }
  };
  auto& switcher = Make("Switcher").AddComponent<Switcher>();
  std::vector<Probe*> probes;
  for (int i = 0; i < 12; ++i)
    probes.push_back(&AddProbe(Make("P" + std::to_string(i)), journal));
  std::mt19937 random(5);
  const auto updatesOf = [this] {
    std::vector<std::string> names;
    for (const std::string& entry : journal) {
      if (entry.ends_with(".Update"))
        names.push_back(entry.substr(0, entry.find('.')));
    }
    return names;
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> expected;
    std::vector<std::string> runningInUpdate;
    for (Probe* probe : probes) {
      const int roll = static_cast<int>(random() % 6);
      const bool wasOn = probe->enabled();
      bool nowOn = wasOn;
      bool runsInUpdate = wasOn;
      if (roll == 0) {  // between frames, off and on again
        probe->SetEnabled(false);
        probe->SetEnabled(true);
        nowOn = runsInUpdate = true;
      } else if (roll == 1) {  // between frames, flipped
        probe->SetEnabled(!wasOn);
        nowOn = runsInUpdate = !wasOn;
      } else if (roll == 2) {  // inside the update, off and on again
        switcher.off.push_back(probe);
        switcher.on.push_back(probe);
        nowOn = true;
        runsInUpdate = false;
      } else if (roll == 3) {  // inside the update, flipped
        (wasOn ? switcher.off : switcher.on).push_back(probe);
        nowOn = !wasOn;
        runsInUpdate = false;
      }
      if (runsInUpdate)
        runningInUpdate.push_back(probe->name());
      if (nowOn)
        expected.push_back(probe->name());
    }
    journal.clear();
    Step();
    EXPECT_EQ(updatesOf(), runningInUpdate);
    journal.clear();
    Step();
    EXPECT_EQ(updatesOf(), expected);
  }
}

// A component going back to its own place in the frame it left it: switched off and on several
// times, also with a component made and one destroyed in between, each phase keeps creation
// order from the next frame on, and one destroyed after coming back is gone from every phase.
TEST_F(Lifecycle, ComponentsBackInTheirPlaceWithinAFrameKeepOrderAndCanStillBeDestroyed) {
  struct Switcher final : Component {
    std::vector<Probe*> flip;
    Probe* doomed = nullptr;
    Journal* journal = nullptr;
    bool spawn = false;
    void Update() override {
      for (int round = 0; round < 3; ++round) {
        for (Probe* probe : flip)
          probe->SetEnabled(!probe->enabled());
      }
      if (spawn)
        AddProbe(GameObject::Create("New"), *journal);
      if (doomed != nullptr) {
        doomed->SetEnabled(false);
        doomed->SetEnabled(true);
        Object::DestroyImmediate(&doomed->gameObject());
      }
      for (Probe* probe : flip)
        probe->SetEnabled(!probe->enabled());
      flip.clear();
      doomed = nullptr;
      spawn = false;
    }
  };
  auto& switcher = Make("Switcher").AddComponent<Switcher>();
  switcher.journal = &journal;
  std::vector<Probe*> probes;
  for (int i = 0; i < 6; ++i)
    probes.push_back(&AddProbe(Make("P" + std::to_string(i)), journal));
  Step();
  // P1 and P4 end each update where they began (four flips); P2 is switched off, on and
  // destroyed; a new probe joins behind everyone.
  switcher.flip = {probes[4], probes[1]};
  switcher.doomed = probes[2];
  switcher.spawn = true;
  journal.clear();
  Step();
  const auto updates = [this] {
    std::vector<std::string> names;
    for (const std::string& entry : journal) {
      if (entry.ends_with(".Update") || entry.ends_with(".LateUpdate"))
        names.push_back(entry);
    }
    return names;
  };
  // In the frame itself the flipped ones wait, as any component enabled inside an update does.
  EXPECT_THAT(updates(), ElementsAre("P0.Update", "P3.Update", "P5.Update", "P0.LateUpdate",
                                     "P3.LateUpdate", "P5.LateUpdate"));
  journal.clear();
  Step();
  EXPECT_THAT(updates(),
              ElementsAre("P0.Update", "P1.Update", "P3.Update", "P4.Update", "P5.Update",
                          "New.Update", "P0.LateUpdate", "P1.LateUpdate", "P3.LateUpdate",
                          "P4.LateUpdate", "P5.LateUpdate", "New.LateUpdate"));
}

// A component that stops ticking keeps its place and everything but its updates; let back in by
// a component running before its turn, it runs in that very phase; after its turn, the next
// frame. One made resting starts resting.
TEST_F(Lifecycle, AComponentAtRestMissesItsUpdatesOnlyAndKeepsItsPlace) {
  struct Waker final : Component {
    std::vector<Probe*> wake;
    std::vector<Probe*> rest;
    void Update() override {
      for (Probe* probe : wake)
        probe->SetTicking(true);
      for (Probe* probe : rest)
        probe->SetTicking(false);
      wake.clear();
      rest.clear();
    }
  };
  struct Resting final : Probe {
    explicit Resting(Journal* journal) : Probe(journal) { SetTicking(false); }
  };
  Probe& a = AddProbe(Make("A"), journal);
  auto& waker = Make("Waker").AddComponent<Waker>();
  Probe& b = AddProbe(Make("B"), journal);
  Probe& c = AddProbe(Make("C"), journal);
  auto& born = Make("Born").AddComponent<Resting>(&journal);
  Step();
  journal.clear();

  b.SetTicking(false);
  b.SetEnabled(false);
  b.SetEnabled(true);
  Step();
  EXPECT_FALSE(b.ticking());
  EXPECT_TRUE(b.isActiveAndEnabled());
  EXPECT_THAT(journal, ElementsAre("B.OnDisable", "B.OnEnable", "A.FixedUpdate", "C.FixedUpdate",
                                   "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"));

  waker.wake = {&a, &b, &born};
  waker.rest = {&c};
  journal.clear();
  Step();
  EXPECT_THAT(journal,
              ElementsAre("A.FixedUpdate", "C.FixedUpdate", "A.Update", "B.Update", "Born.Update",
                          "A.LateUpdate", "B.LateUpdate", "Born.LateUpdate"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("A.FixedUpdate", "B.FixedUpdate", "Born.FixedUpdate", "A.Update",
                                   "B.Update", "Born.Update", "A.LateUpdate", "B.LateUpdate",
                                   "Born.LateUpdate"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingDoesNotAwakeAgain) {
  GameObject& root = Make("Root");
  GameObject& child = Make("Child", root);
  AddProbe(child, journal, false);
  Step();
  journal.clear();

  root.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  root.SetActive(true);
  Step();
  EXPECT_THAT(journal, ElementsAre("Child.OnDisable", "Child.OnEnable"));
}

// An enable or disable callback that switches another tree runs that tree's callbacks in full
// before the rest of its own batch, which goes on as it was, however large the inner one is.
TEST_F(Lifecycle, ACallbackThatSwitchesAnotherTreeLeavesItsOwnBatchWhole) {
  struct Switch final : Probe {
    using Probe::Probe;
    GameObject* other = nullptr;
    void OnEnable() override {
      Probe::OnEnable();
      other->SetActive(true);
    }
    void OnDisable() override {
      Probe::OnDisable();
      other->SetActive(false);
    }
  };
  struct Idle final : Component {};
  GameObject& other = Make("Other");
  other.SetActive(false);
  AddProbe(other, journal, false);
  for (int i = 0; i < 300; ++i)
    Make("Filler", other).AddComponent<Idle>();
  GameObject& root = Make("Root");
  root.SetActive(false);
  Make("A", root).AddComponent<Switch>(&journal, false).other = &other;
  AddProbe(Make("B", root), journal, false);
  AddProbe(Make("C", root), journal, false);

  root.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "Other.Awake", "Other.OnEnable",
                                   "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"));
  journal.clear();
  root.SetActive(false);
  EXPECT_THAT(journal, ElementsAre("A.OnDisable", "Other.OnDisable", "B.OnDisable", "C.OnDisable"));
}

TEST_F(Lifecycle, ComponentOnAnInactiveObjectSleepsUntilActivatedAndDisabledOneOnlyAwakes) {
  GameObject& object = Make("Box");
  object.SetActive(false);
  AddProbe(object, journal);
  Probe& disabled = AddProbe<LateProbe>(object, journal, false);
  disabled.SetEnabled(false);
  Step();
  EXPECT_TRUE(journal.empty());

  object.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("Box.Awake", "Box.OnEnable", "Box.Awake"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("Box.Start", "Box.FixedUpdate", "Box.Update", "Box.LateUpdate"));
  // Start of a component that was disabled all along runs when it is first enabled.
  journal.clear();
  disabled.SetEnabled(true);
  Step();
  EXPECT_THAT(journal, ElementsAre("Box.OnEnable", "Box.Start", "Box.FixedUpdate", "Box.Update",
                                   "Box.LateUpdate"));
}

TEST_F(Lifecycle, ApplicationPauseAndQuitReachActiveComponentsOnly) {
  AddProbe(Make("On"), journal, false);
  GameObject& off = Make("Off");
  AddProbe(off, journal, false);
  off.SetActive(false);
  journal.clear();
  host().SetApplicationPause(true);
  EXPECT_TRUE(host().isPaused());
  host().SetApplicationPause(false);
  host().SetApplicationFocus(false);
  EXPECT_FALSE(Application::isFocused());
  Application::Quit();
  host().Quit();
  EXPECT_THAT(journal, ElementsAre("On.Pause", "On.Resume", "On.Quit"));
  EXPECT_TRUE(host().quitRequested());
}

TEST_F(Lifecycle, DestroyingTheHostDisablesThenDestroysEveryObject) {
  AddProbe(Make("Kept"), journal, false);
  Step();
  journal.clear();
  {
    // A Host of its own, so the one of the fixture stays untouched.
    FakeClock clock;
    auto inner = std::make_unique<Host>(HostOptions{.clock = &clock});
    AddProbe(GameObject::Create("Inner"), journal, false);
    inner.reset();
  }
  EXPECT_THAT(journal,
              ElementsAre("Inner.Awake", "Inner.OnEnable", "Inner.OnDisable", "Inner.OnDestroy"));
}

}  // namespace
}  // namespace zorrel::engine::testing
