/*
 * Checks how navigation mesh builds are queued and whom they call back, by asking for builds and
 * stepping frames until none runs. Callbacks write names into a journal, so its order and length
 * show who was answered, when and how often. The controller is used through static calls and its
 * state outlasts a single request, so the fixture initialises it with a surface before each test,
 * and the case table resets it between cases. A first build marks the mesh as calculated and
 * releases the waiters; a rebuild does neither.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/navigation/Navigation.h"
#include "scene/level/NavMeshController.h"
#include "tests/support/HostFixture.h"

namespace zorrel::scene {
namespace {

class NavMeshBuilds : public testing::HostFixture {
 public:
  void SetUp() override {
    engine::GameObject& ground = Make("Ground");
    ground.AddComponent<navigation::NavWalkableArea>().size = {10, 10};
    surface = &ground.AddComponent<navigation::NavMeshSurface>();
    engine::GameObject& annex = Make("Annex");
    annex.transform().SetPosition({20, 0, 0});
    annex.AddComponent<navigation::NavWalkableArea>().size = {10, 10};
    // The annex starts switched off and its centre lies 20 units from the ground's, while both are
    // 10 wide, so the two never touch and a point on one says nothing about the other.
    annex.SetActive(false);
    this->annex = &annex;
    NavMeshController::Initialise(surface);
  }

  // A callback that writes its name into the journal.
  SimpleCallback Note(std::string name) {
    // The callback keeps a pointer to the fixture, so it may only run while the test lives.
    return [this, name = std::move(name)] { journal.push_back(name); };
  }
  // The small search radius of 0.1 keeps a point beside the mesh from snapping to a distant floor.
  static bool Walkable(glm::vec3 point) {
    glm::vec3 found;
    return navigation::NavigationWorld::Current().SamplePosition(point, 0.1f, found);
  }
  // Steps until no build runs (a few frames each).
  void Settle() {
    // The limit of 20 frames turns a build that never ends into a failed expectation instead of a
    // hang. The step after the loop gives a surplus callback the chance to show up.
    for (int frame = 0; frame < 20 && NavMeshController::IsRecalculating(); ++frame)
      Step();
    Step();
  }

  navigation::NavMeshSurface* surface = nullptr;
  engine::GameObject* annex = nullptr;
  std::vector<std::string> journal;
};

// Each case asks for builds in one frame, some while the first runs, and says who is called
// back in what order, how many builds ran and whether the first mesh is marked.
struct BuildCase {
  const char* name;
  std::function<void(NavMeshBuilds&)> ask;
  std::vector<std::string> called;
  // Counted as the rise of the surface's version, one per finished build.
  std::uint64_t builds;
  bool calculated;
};

TEST_F(NavMeshBuilds, EveryRequestIsAnsweredOnceByTheFirstBuildThatCoversIt) {
  const std::vector<BuildCase> cases = {
      {"a first build",
       [](NavMeshBuilds& t) { NavMeshController::CalculateNavMesh(t.Note("first")); },
       {"first"},
       1,
       true},
      {"a rebuild during the first build",
       [](NavMeshBuilds& t) {
         NavMeshController::CalculateNavMesh(t.Note("first"));
         NavMeshController::RecalculateNavMesh(t.Note("rebuild"));
       },
       {"first", "rebuild"},
       2,
       true},
      {"a first build during a rebuild",
       [](NavMeshBuilds& t) {
         NavMeshController::RecalculateNavMesh(t.Note("rebuild"));
         NavMeshController::CalculateNavMesh(t.Note("first"));
       },
       {"rebuild", "first"},
       2,
       true},
      {"two rebuilds behind a running one fold into one follow-up",
       [](NavMeshBuilds& t) {
         // The request for a starts a build at once; b and c arrive while it runs and share the
         // next one, so three callers need two builds. None of them asks for a first build, hence
         // the mesh stays unmarked.
         NavMeshController::RecalculateNavMesh(t.Note("a"));
         NavMeshController::RecalculateNavMesh(t.Note("b"));
         NavMeshController::RecalculateNavMesh(t.Note("c"));
       },
       {"a", "b", "c"},
       2,
       false},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the mark and the queue of the previous case but keeps the surface, so no new
    // Initialise is needed.
    NavMeshController::Reset();
    journal.clear();
    // The version keeps rising across the cases, so only the difference counts.
    const std::uint64_t before = surface->version();
    c.ask(*this);
    Settle();
    EXPECT_EQ(journal, c.called);
    EXPECT_EQ(surface->version() - before, c.builds);
    EXPECT_EQ(NavMeshController::IsNavMeshCalculated(), c.calculated);
    Settle();
    EXPECT_EQ(journal, c.called) << "nobody is called twice";
  }
}

TEST_F(NavMeshBuilds, WaitersAreCalledOnceAfterTheFirstBuildsOwnCallbackAndLaterOnesAtOnce) {
  const Subscription early = NavMeshController::InvokeOrSubscribe(Note("waiter"));
  NavMeshController::RecalculateNavMesh(Note("rebuild"));  // not the first mesh: waiters wait
  Settle();
  EXPECT_EQ(journal, (std::vector<std::string>{"rebuild"}));
  NavMeshController::CalculateNavMesh(Note("level"));
  Settle();
  EXPECT_EQ(journal, (std::vector<std::string>{"rebuild", "level", "waiter"}));
  // The mesh is already marked, so the callback runs inside this call, without a frame in between.
  const Subscription late = NavMeshController::InvokeOrSubscribe(Note("late"));
  EXPECT_EQ(journal.back(), "late");
  NavMeshController::RecalculateNavMesh(nullptr);
  Settle();
  // The four entries are rebuild, level, waiter and late: a further rebuild calls no waiter again.
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(NavMeshBuilds, AWaiterThatDroppedItsHandleIsNotCalled) {
  { const Subscription gone = NavMeshController::InvokeOrSubscribe(Note("gone")); }
  NavMeshController::CalculateNavMesh(nullptr);
  Settle();
  EXPECT_TRUE(NavMeshController::IsNavMeshCalculated());
  EXPECT_TRUE(journal.empty());
}

TEST_F(NavMeshBuilds, ResetMidBuildForgetsTheBuildsAndTheirCallers) {
  // This handle stays alive to the end of the test, so it is Reset that silences the waiter: even
  // the later first build calls only "next".
  const Subscription waiter = NavMeshController::InvokeOrSubscribe(Note("waiter"));
  NavMeshController::CalculateNavMesh(Note("first"));
  NavMeshController::RecalculateNavMesh(Note("rebuild"));
  ASSERT_TRUE(NavMeshController::IsRecalculating());
  NavMeshController::Reset();
  EXPECT_FALSE(NavMeshController::IsRecalculating());
  StepSeconds(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(NavMeshController::IsNavMeshCalculated());
  // The next level's first build is waited for anew.
  const Subscription next = NavMeshController::InvokeOrSubscribe(Note("next"));
  EXPECT_TRUE(journal.empty());
  NavMeshController::CalculateNavMesh(nullptr);
  Settle();
  EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

TEST_F(NavMeshBuilds, AFloorSwitchedOnDuringABuildIsWalkableAfterTheFollowUp) {
  // Samples the annex when the callback runs, not when it is made, so each entry shows the mesh
  // its own build left behind.
  auto annexState = [this](std::string when) {
    return [this, when = std::move(when)] {
      journal.push_back(when + (Walkable({20, 0, 0}) ? ": annex walkable" : ": annex closed"));
    };
  };
  NavMeshController::CalculateNavMesh(annexState("first"));
  Step();  // the first build has collected its ground
  annex->SetActive(true);
  NavMeshController::RecalculateNavMesh(annexState("follow-up"));
  Settle();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"first: annex closed", "follow-up: annex walkable"}));
  EXPECT_TRUE(Walkable({0, 0, 0}));
}

TEST_F(NavMeshBuilds, ABuildGoesOnWhileTheGameIsPaused) {
  // Settle counts frames, not game time, so it still ends with the time scale at zero.
  engine::Time::SetTimeScale(0);
  NavMeshController::CalculateNavMesh(Note("first"));
  Settle();
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
}

TEST_F(NavMeshBuilds, WithoutASurfaceTheCallersAreAnsweredAtOnce) {
  // With no surface there is nothing to build: the callback runs within the request and no build
  // stays pending.
  NavMeshController::Initialise(nullptr);
  NavMeshController::CalculateNavMesh(Note("first"));
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  EXPECT_FALSE(NavMeshController::IsRecalculating());
}

}  // namespace
}  // namespace zorrel::scene
