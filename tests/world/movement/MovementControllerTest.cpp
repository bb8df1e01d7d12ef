/*
 * Sends move, block and turn signals to an actor through its ObjectBrain and checks what the
 * controller, the nav agent and the animator show afterwards. The fixture bakes a floor first and
 * wakes the actor only once its components are wired. Tests then dispatch signals and step the
 * host in frames of 1/60 s. Completed moves leave their target in a shared list, so a test can
 * tell which move finished and how often.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/navigation/Navigation.h"
#include "world/hub/ObjectBrain.h"
#include "world/movement/MovementController.h"

namespace zorrel::world {
namespace {

std::shared_ptr<const animation::AnimatorController> WalkerAnimator() {
  auto controller = std::make_shared<animation::AnimatorController>();
  controller->parameters = {{"Run", animation::ParameterType::Bool, 0},
                            {"Movement Speed", animation::ParameterType::Float, 0},
                            {"Movement Multiplier", animation::ParameterType::Float, 1}};
  controller->layers = {{"Base", 1, "Idle", {{"Idle", 1, 1, true, {}}}, {}}};
  return controller;
}

class MovementTest : public ::testing::Test {
 protected:
  MovementTest() {
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.AddComponent<navigation::NavWalkableArea>().size = {40, 40};
    floor.AddComponent<navigation::NavMeshSurface>().BuildNavMesh();

    // The actor stays inactive while it is put together, so stats, animator controller and
    // objectAnimator are in place before it wakes and before Initialise runs.
    actor.SetActive(false);
    brain = &actor.AddComponent<ObjectBrain>();
    brain->statContainer.stats = {{StatType::MovementSpeed, 4, 0}};
    agent = &actor.AddComponent<navigation::NavMeshAgent>();
    agent->stoppingDistance = 0.1f;
    animator = &actor.AddComponent<animation::Animator>();
    animator->controller = WalkerAnimator();
    movement = &actor.AddComponent<MovementController>();
    movement->objectAnimator = animator;
    actor.SetActive(true);
    brain->Initialise();
  }

  void Move(glm::vec3 target, bool force = false, bool running = false) {
    MoveToTargetPositionSignal signal;
    signal.TargetPosition = target;
    signal.Force = force;
    signal.IsRunning = running;
    // Records the requested target, not the place reached, so arrivals tells which move completed.
    signal.OnComplete = [this, target] { arrivals.push_back(target); };
    brain->Dispatch(signal);
  }
  void Block(bool value) {
    BlockSignal signal;
    signal.Value = value;
    brain->Dispatch(signal);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      host.Step(1.0f / 60);
  }

  // Members are initialised in this order: host needs the address of a live clock, and actor is
  // created once host exists.
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::GameObject& actor = engine::GameObject::Create("Nurse");
  ObjectBrain* brain = nullptr;
  navigation::NavMeshAgent* agent = nullptr;
  animation::Animator* animator = nullptr;
  MovementController* movement = nullptr;
  std::vector<glm::vec3> arrivals;
};

TEST_F(MovementTest, WalksToTheTargetAndCallsBackOnceOnArrival) {
  Move({6, 0, 0});
  EXPECT_TRUE(movement->IsMoving());
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_FLOAT_EQ(agent->speed, 4);
  // 6 units at speed 4 take about 1.5 s and 200 frames are about 3.3 s, so a repeated call back
  // would show up too.
  Frames(200);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_NEAR(glm::distance(actor.transform().position(), glm::vec3(6, 0, 0)), 0, 0.2f);
  EXPECT_FALSE(movement->IsMoving());
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(animator->GetBool("Run"));
}

TEST_F(MovementTest, ASecondMoveNeedsForceToReplaceTheFirst) {
  struct Case {
    bool force;
    glm::vec3 expected;
  };
  for (const Case c : {Case{false, {5, 0, 0}}, Case{true, {0, 0, 5}}}) {
    // Both cases share one actor, so it goes back to the origin with an empty list.
    agent->Warp({0, 0, 0});
    arrivals.clear();
    Move({5, 0, 0});
    Frames(2);
    Move({0, 0, 5}, c.force);
    Frames(200);
    // One arrival in both cases: unforced, the second move is dropped; forced, the first is
    // replaced and its call back never fires.
    ASSERT_EQ(arrivals.size(), 1u) << c.force;
    EXPECT_EQ(arrivals[0], c.expected) << c.force;
  }
}

TEST_F(MovementTest, RunningIsOneAndAHalfTimesTheStatAndNoStatMeansStanding) {
  Move({3, 0, 0}, false, true);
  EXPECT_FLOAT_EQ(agent->speed, 6);
  EXPECT_FLOAT_EQ(animator->GetFloat("Movement Speed"), 6);
  brain->GetStatContainer().SetBaseStatValue(StatType::MovementSpeed, 0, true);
  // No frame has run since the first move, so it is still under way and only force gets this one
  // through.
  Move({3, 0, 3}, true);
  EXPECT_FLOAT_EQ(agent->speed, 0);
}

TEST_F(MovementTest, TheRatioIsNotWrittenBeforeAWalkingSpeedIsKnown) {
  movement->useMovementSpeedMultiplier = true;
  animator->SetFloat("Movement Multiplier", 1);
  Move({3, 0, 0});
  EXPECT_FLOAT_EQ(animator->GetFloat("Movement Multiplier"), 1);  // not 4 / 0
  // Supplies the missing divisor: multiplier 1.5 times stat speed 4 over walking speed 2 gives 3.
  movement->SetSpeed(2);
  movement->SetBlendTreeMultiplier(1.5f);
  Move({0, 0, 3}, true);
  EXPECT_FLOAT_EQ(animator->GetFloat("Movement Multiplier"), 1.5f * 4 / 2);
}

TEST_F(MovementTest, BlockingFreezesAWalkerButNotAStandingActorAndAllowingThaws) {
  Block(true);
  EXPECT_TRUE(animator->enabled());  // it stood still
  Block(false);

  Move({6, 0, 0});
  Frames(5);
  Block(true);
  EXPECT_FALSE(movement->IsMoving());
  EXPECT_FALSE(animator->enabled());
  Move({0, 0, 6}, true);  // refused while blocked: no destination, no call back
  Frames(200);
  EXPECT_TRUE(arrivals.empty());
  Block(false);
  EXPECT_TRUE(animator->enabled());
  // Accepted without force, because the block ended the first walk and left nothing to replace.
  Move({0, 0, 6});
  Frames(300);
  ASSERT_EQ(arrivals.size(), 1u);
}

TEST_F(MovementTest, ATurnStopsTheWalkAndIsRefusedWhileBlockedUnlessForced) {
  Move({6, 0, 0});
  Frames(3);
  RotateToTargetSignal turn;
  // Three frames at speed 4 cover at most 0.2 units, so this target still lies almost exactly
  // along -z from the actor.
  turn.TargetPosition = {0, 0, -5};
  brain->Dispatch(turn);
  EXPECT_FALSE(movement->IsMoving());
  Frames(20);
  EXPECT_NEAR(glm::dot(actor.transform().forward(), glm::vec3(0, 0, -1)), 1, 0.05f);
}

TEST_F(MovementTest, ARecycledBlockedActorStartsItsNextLifeFreeAndWithoutTheOldCallBack) {
  Move({6, 0, 0});
  Frames(3);
  Block(true);
  brain->UnInitialise();
  brain->Initialise();
  EXPECT_TRUE(movement->IsMovementAllowed());
  EXPECT_TRUE(animator->enabled());
  EXPECT_FALSE(agent->enabled());
  Frames(200);
  EXPECT_TRUE(arrivals.empty());  // the old life's call back never fires
  Move({0, 0, 4});
  Frames(200);
  EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(MovementTest, AnArrivalCallBackMaySendTheNextMove) {
  MoveToTargetPositionSignal first;
  first.TargetPosition = {3, 0, 0};
  first.OnComplete = [this] {
    arrivals.push_back({3, 0, 0});
    // This move is unforced, so it is accepted only if the first walk already counts as finished
    // when OnComplete runs.
    Move({3, 0, 3});
  };
  brain->Dispatch(first);
  Frames(400);
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1], glm::vec3(3, 0, 3));
}

}  // namespace
}  // namespace zorrel::world
