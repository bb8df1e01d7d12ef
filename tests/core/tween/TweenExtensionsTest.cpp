/*
 * Checks the tweens that move, turn and scale objects, from single-axis shortcuts to curves,
 * paths, chases and shakes. Each test starts a tween on a transform, steps the host by fixed
 * amounts and compares the transform with values worked out by hand. The fixture's item hangs
 * under a moved and scaled parent, so a tween that mixed up world and local space would land on
 * the wrong numbers. Other tests end an object's life or switch it off in mid-tween and check that
 * the tween stops without completing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core {
namespace {

using engine::GameObject;
using engine::Transform;
namespace TE = TweenExtensions;

// Compares axis by axis, so a failure shows which one is off. The tolerance absorbs the rounding
// of blended floats.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTweens : public zorrel::testing::HostFixture {
 protected:
  // An item under a parent that stands off the origin and is scaled, so that world and local
  // values differ.
  GameObject& parent = Make("Shelf");
  // Members are initialised in the order they are declared, so the parent has to stand above the
  // item made under it, and the item above the reference to its transform.
  GameObject& item = Make("Item", parent);
  Transform& t = item.transform();

  // The parent's scale of 2 and offset of 10 put the item at world x = 10 + 2 * 1 = 12, and at 0 +
  // 2 * 1 = 2 on y and z.
  void SetUp() override {
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    t.SetLocalPosition({1, 1, 1});
  }
};

// One row of the table below: start launches a one-second tween, read picks the property and the
// space to compare in, and the two vectors are what it must give after 0.5 s and after 1 s.
struct PropertyCase {
  std::string name;
  std::function<TweenCasePtr(Transform&)> start;
  std::function<glm::vec3(const Transform&)> read;
  glm::vec3 atHalf;
  glm::vec3 atEnd;
};

TEST_F(TransformTweens, PropertyShortcutsBlendFromTheirStartAndLandOnTheirResult) {
  // The item starts at local (1, 1, 1), world (12, 2, 2), local scale 1, no rotation.
  const std::vector<PropertyCase> cases = {
      {"DOMove",
       [](Transform& x) {
         // Half way from (12, 2, 2) to (14, 4, 6) is (13, 3, 4). The single-axis rows also compare
         // all three axes, so they catch a tween that disturbs the other two.
         return TE::DOMove(x, {14, 4, 6}, 1);
       },
       [](const Transform& x) { return x.position(); },
       {13, 3, 4},
       {14, 4, 6}},
      {"DOMoveX",
       [](Transform& x) { return TE::DOMoveX(x, 16, 1); },
       [](const Transform& x) { return x.position(); },
       {14, 2, 2},
       {16, 2, 2}},
      {"DOMoveY",
       [](Transform& x) { return TE::DOMoveY(x, 4, 1); },
       [](const Transform& x) { return x.position(); },
       {12, 3, 2},
       {12, 4, 2}},
      {"DOMoveZ",
       [](Transform& x) { return TE::DOMoveZ(x, 0, 1); },
       [](const Transform& x) { return x.position(); },
       {12, 2, 1},
       {12, 2, 0}},
      {"DOMoveXZ",
       [](Transform& x) { return TE::DOMoveXZ(x, 14, 4, 1); },
       [](const Transform& x) { return x.position(); },
       {13, 2, 3},
       {14, 2, 4}},
      {"DOLocalMove",
       [](Transform& x) {
         // In local space the start is (1, 1, 1), so half way is (2, 1, 0), whatever the parent
         // does.
         return TE::DOLocalMove(x, {3, 1, -1}, 1);
       },
       [](const Transform& x) { return x.localPosition(); },
       {2, 1, 0},
       {3, 1, -1}},
      {"DOLocalMoveX",
       [](Transform& x) { return TE::DOLocalMoveX(x, 3, 1); },
       [](const Transform& x) { return x.localPosition(); },
       {2, 1, 1},
       {3, 1, 1}},
      {"DOLocalMoveY",
       [](Transform& x) { return TE::DOLocalMoveY(x, 3, 1); },
       [](const Transform& x) { return x.localPosition(); },
       {1, 2, 1},
       {1, 3, 1}},
      {"DOLocalMoveZ",
       [](Transform& x) { return TE::DOLocalMoveZ(x, 3, 1); },
       [](const Transform& x) { return x.localPosition(); },
       {1, 1, 2},
       {1, 1, 3}},
      {"DOScale(float)",
       [](Transform& x) { return TE::DOScale(x, 3.0f, 1); },
       [](const Transform& x) { return x.localScale(); },
       {2, 2, 2},
       {3, 3, 3}},
      {"DOScale(vector)",
       [](Transform& x) { return TE::DOScale(x, glm::vec3(3, 1, 0), 1); },
       [](const Transform& x) { return x.localScale(); },
       {2, 1, 0.5f},
       {3, 1, 0}},
      {"DOScaleX",
       [](Transform& x) { return TE::DOScaleX(x, 3, 1); },
       [](const Transform& x) { return x.localScale(); },
       {2, 1, 1},
       {3, 1, 1}},
      {"DOScaleY",
       [](Transform& x) { return TE::DOScaleY(x, 3, 1); },
       [](const Transform& x) { return x.localScale(); },
       {1, 2, 1},
       {1, 3, 1}},
      {"DOScaleZ",
       [](Transform& x) { return TE::DOScaleZ(x, 3, 1); },
       [](const Transform& x) { return x.localScale(); },
       {1, 1, 2},
       {1, 1, 3}},
      {"DORotate(angles)",
       [](Transform& x) { return TE::DORotate(x, glm::vec3(0, 90, 0), 1); },
       [](const Transform& x) { return x.eulerAngles(); },
       {0, 45, 0},
       {0, 90, 0}},
      {"DOLocalRotate(angles)",
       [](Transform& x) { return TE::DOLocalRotate(x, glm::vec3(0, 0, 60), 1); },
       [](const Transform& x) { return x.localEulerAngles(); },
       {0, 0, 30},
       {0, 0, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one item, so each begins by undoing what the last one left. This must come
    // before the tween is started, because a tween takes its start value when it is made.
    t.SetLocalPosition({1, 1, 1});
    t.SetLocalScale(glm::vec3(1.0f));
    // glm's quaternion constructor takes w first, so this is no rotation.
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    auto tween = c.start(t);
    Step(1, 0.5f);
    ExpectNear(c.read(t), c.atHalf);
    Step(1, 0.5f);
    ExpectNear(c.read(t), c.atEnd);
    // Completion is set in the same pass that reaches the end, without a further step.
    EXPECT_TRUE(tween->isCompleted);
  }
}

TEST_F(TransformTweens, QuaternionRotationsTurnTheShortWayAndLandExactly) {
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  TE::DORotate(t, quarter, 1);
  Step(1, 0.5f);
  EXPECT_NEAR(glm::degrees(glm::angle(t.rotation())), 45.0f, 0.01f);
  Step(1, 0.5f);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
  // only its size is compared.
  EXPECT_NEAR(std::abs(glm::dot(t.rotation(), quarter)), 1.0f, 1e-5f);

  TE::DOLocalRotate(t, glm::quat(1, 0, 0, 0), 1);
  Step(1, 1.0f);
  EXPECT_NEAR(std::abs(t.localRotation().w), 1.0f, 1e-5f);
}

TEST_F(TransformTweens, ADelayedMoveStartsFromWhereTheObjectWasWhenItWasMade) {
  // The pair is a duration of 1 s and a delay of 0.5 s. The start is taken here as (12, 2, 2), so
  // half way to x = 20 is 16; a start read after the delay would be 0 and give 10.
  TE::DOMove(t, {20, 2, 2}, {1, 0.5f});
  t.SetPosition({0, 0, 0});  // moved by something else during the delay
  Step(1, 0.5f);
  Step(1, 0.5f);  // the delay ran out on the first step; this one moves by half
  ExpectNear(t.position(), {16, 2, 2});
}

TEST_F(TransformTweens, TwoScalesOnOneObjectBothRunAndTheLaterOneWins) {
  // After 0.1 s this one stands at 1.1. The second then runs from 1.1 to 1 and is half done one
  // step later, at 1.05. Tweens run in the order they were started, which is why its write comes
  // last.
  TE::DOScale(t, 1.2f, 0.2f);
  Step(1, 0.1f);
  TE::DOScale(t, 1.0f, 0.2f);
  Step(1, 0.1f);
  // The first reached 1.2 this pass, then the second (made at 1.1) wrote its own value over it.
  EXPECT_NEAR(t.localScale().x, 1.1f + (1.0f - 1.1f) * 0.5f, 1e-4f);
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 1);
}

TEST_F(TransformTweens, ATweenOnADestroyedObjectIsKilledWithoutItsEnd) {
  bool done = false;
  auto tween = TE::DOMove(t, {0, 0, 0}, 1.0f);
  tween->OnComplete([&] { done = true; });
  // The reference t must not be used once the item is destroyed, so a Ref is taken while it is
  // alive to ask about it later.
  engine::Ref<Transform> ref = t;
  Step(1, 0.1f);
  // Destroy is deferred: the item lives through the next step, which still moves the tween from
  // 0.1 to 0.2. Only the step after that finds it gone.
  engine::Object::Destroy(&item);
  Step(1, 0.1f);  // the destroy lands at the end of this frame
  Step(1, 0.1f);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_FALSE(done);
  EXPECT_FALSE(tween->isActive);
  EXPECT_FALSE(tween->isCompleted);
  EXPECT_NEAR(tween->state, 0.2f, 1e-5f);  // not advanced once its object was gone
  EXPECT_EQ(Tween::TweensCount(TweenType::PerFrame), 0);
}

TEST_F(TransformTweens, ALocalTurnByAnglesStopsWhileItsObjectIsSwitchedOff) {
  auto tween = TE::DOLocalRotate(t, glm::vec3(0, 0, 90), 1);
  // Switched off before the first pass, the item keeps its rotation and the tween is dropped
  // instead of waiting for it to come back.
  item.SetActive(false);
  Step(1, 0.5f);
  EXPECT_FALSE(tween->isActive);
  ExpectNear(t.localEulerAngles(), {0, 0, 0});
}

TEST_F(TransformTweens, ABezierFlightLiftsAndBendsWithoutJitterWhenItGoesNowhere) {
  GameObject& crate = Make("Crate");
  Transform& c = crate.transform();
  // The arguments after the target are the lift, the sideways bend and the duration. At the middle
  // of a cubic curve the two inner points weigh 3/8 each, 0.75 together, so y = 0.75 * 2 = 1.5 and
  // z = 0.75 * -1 = -0.75.
  TE::DOBezierMove(c, {4, 0, 0}, 2, 1, 1);
  Step(1, 0.5f);
  // Half way: both inner points are lifted by 2 and bent right of the flight (-z here) by 1.
  EXPECT_NEAR(c.position().y, 1.5f, 1e-4f);
  EXPECT_NEAR(c.position().z, -0.75f, 1e-4f);
  Step(1, 0.5f);
  ExpectNear(c.position(), {4, 0, 0});

  // Start and end are now the same point, so there is no direction to derive a side from. The lift
  // does not need one and still gives 1.5.
  TE::DOBezierMove(c, {4, 0, 0}, 2, 0, 1);
  Step(1, 0.5f);
  ExpectNear(c.position(), {4, 1.5f, 0});  // no give along a flight of no length
}

TEST_F(TransformTweens, ABezierFollowLandsOnItsTargetWhereverItHasMoved) {
  GameObject& coin = Make("Coin");
  GameObject& player = Make("Player");
  player.transform().SetPosition({5, 0, 0});
  TE::DOBezierFollow(coin.transform(), player.transform(), 1, 0, 1);
  Step(1, 0.5f);
  // The target jumps in mid-flight, and the coin must end at its new place, not at the one it had
  // when the tween was made.
  player.transform().SetPosition({0, 0, 8});
  Step(1, 0.5f);
  ExpectNear(coin.transform().position(), {0, 0, 8});

  auto orphan = TE::DOBezierFollow(coin.transform(), player.transform(), 1, 0, 1);
  // DestroyImmediate does not wait for the end of the frame, so the very next step finds the
  // target gone. The coin itself is still alive: losing either one ends the follow.
  engine::Object::DestroyImmediate(&player);
  Step(1, 0.5f);
  EXPECT_FALSE(orphan->isActive);
}

TEST_F(TransformTweens, APathIsWalkedAtAConstantSpeed) {
  GameObject& walker = Make("Walker");
  Transform& w = walker.transform();
  // The legs measure 1 and 3, 4 units in one second. After 0.125 s the walker has gone 0.5, still
  // on the first leg; after 0.5 s it has gone 2, which is 1 into the second.
  TE::DoPath(w, {{1, 0, 0}, {1, 0, 3}}, 1);
  Step(1, 0.125f);
  ExpectNear(w.position(), {0.5f, 0, 0});
  Step(1, 0.375f);
  ExpectNear(w.position(), {1, 0, 1});
  Step(1, 0.5f);
  ExpectNear(w.position(), {1, 0, 3});

  // A first point on the start: that leg is empty and the walk goes straight on.
  w.SetPosition({0, 0, 0});
  TE::DoPath(w, {{0, 0, 0}, {0, 0, 2}}, 1);
  Step(1, 0.5f);
  ExpectNear(w.position(), {0, 0, 1});
}

TEST_F(TransformTweens, AFollowChasesAtItsSpeedAndStopsWithinItsDistance) {
  GameObject& dog = Make("Dog");
  GameObject& ball = Make("Ball");
  ball.transform().SetPosition({10, 0, 0});
  bool caught = false;
  // The numbers are a speed of 4 and a stopping distance of 1; there is no duration. Each step of
  // 0.5 s covers 2 units, so after four steps the dog is at 8, still 2 away, and the fifth brings
  // it within reach.
  TE::DoFollow(dog.transform(), ball.transform(), 4, 1)->OnComplete([&] { caught = true; });
  Step(1, 0.5f);
  ExpectNear(dog.transform().position(), {2, 0, 0});
  Step(3, 0.5f);
  EXPECT_FALSE(caught);
  Step(1, 0.5f);
  EXPECT_TRUE(caught);
}

TEST_F(TransformTweens, PushScaleRunsItsTwoPhasesWithTheirOwnEasings) {
  // The scale goes from 1 to 2 in 0.5 s, then from 2 to 0.5 in another 0.5 s. The second step ends
  // at 0.75 s, half way through the second phase: 2 - 1.5 * 0.5 = 1.25.
  TE::DOPushScale(t, 2.0f, 0.5f, 0.5f, 0.5f, Ease::Type::Linear, Ease::Type::Linear);
  Step(1, 0.25f);
  EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
  Step(1, 0.5f);
  EXPECT_NEAR(t.localScale().x, 1.25f, 1e-4f);
  Step(1, 0.25f);
  EXPECT_NEAR(t.localScale().x, 0.5f, 1e-4f);

  t.SetLocalScale(glm::vec3(1));
  // With a first duration of zero the second phase still starts from the first target, 2, not from
  // the current scale of 1. QuadIn at 0.5 is 0.25, so the scale is 2 + 1 * 0.25 = 2.25.
  TE::DOPushScale(t, 2.0f, 3.0f, 0.0f, 1.0f, Ease::Type::Linear, Ease::Type::QuadIn);
  Step(1, 0.5f);  // no first phase: straight into the second
  EXPECT_NEAR(t.localScale().x, 2.25f, 1e-4f);
}

TEST_F(TransformTweens, PingPongScaleGoesUpThenBackDown) {
  // The one second covers both ways, 0.5 s up and 0.5 s down, so the top is reached at the second
  // step.
  TE::DOPingPongScale(t, 1.0f, 2.0f, 1.0f, Ease::Type::Linear, Ease::Type::Linear);
  Step(1, 0.25f);
  EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
  Step(1, 0.25f);
  EXPECT_NEAR(t.localScale().x, 2.0f, 1e-4f);
  Step(1, 0.25f);
  EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
  Step(1, 0.25f);
  EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f);
}

TEST_F(TransformTweens, AShakeStaysWithinItsMagnitudeAndEndsWhereItBegan) {
  const glm::vec3 start = t.position();
  TE::DOShake(t, 0.5f, 1);
  Step(1, 0.5f);
  // The direction of a shake is not fixed, so only the distance is checked. It shrinks as the
  // tween runs: half way, 0.5 * (1 - 0.5) = 0.25.
  EXPECT_NEAR(glm::length(t.position() - start), 0.25f, 1e-4f);
  Step(1, 0.5f);
  ExpectNear(t.position(), start);
}

TEST_F(TransformTweens, LookAtTurnsToFaceThePoint) {
  GameObject& cam = Make("Camera");
  TE::DOLookAt(cam.transform(), {5, 0, 5}, 1);
  Step(1, 1.0f);
  ExpectNear(cam.transform().forward(), glm::normalize(glm::vec3(1, 0, 1)));

  GameObject& arrow = Make("Arrow");
  // Right means that the arrow's right side ends up pointing at the target. Straight up that is a
  // turn of 90 degrees about z, so 45 at half way.
  TE::DOLookAt2D(arrow.transform(), {0, 3, 0}, TweenCaseTransfomLookAt2D::LookAtType::Right, 1);
  Step(1, 0.5f);
  EXPECT_NEAR(arrow.transform().eulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(TransformTweens, ActionTweensReportEachStepAndStopWithTheirObject) {
  std::vector<float> seen;
  // The callback gets both ends and the progress and does the blending itself: 0 + 10 * 0.5 = 5.
  // The first argument ties the tween to the item, so no second value arrives once the item is
  // destroyed.
  auto tween = TE::DOAction<float>(
      &item, [&](const float& a, const float& b, float p) { seen.push_back(a + (b - a) * p); },
      0.0f, 10.0f, 1.0f);
  Step(1, 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{5.0f}));
  engine::Object::DestroyImmediate(&item);
  Step(1, 0.5f);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FALSE(tween->isActive);
}

TEST_F(TransformTweens, KillActiveKillsOnlyARunningTween) {
  // Null is accepted and counts as nothing killed. The result is true only for the call that
  // really stopped the tween.
  EXPECT_FALSE(TE::KillActive(nullptr));
  auto tween = TE::DOMove(t, {0, 0, 0}, 1);
  EXPECT_TRUE(TE::KillActive(tween));
  EXPECT_FALSE(TE::KillActive(tween));
}

}  // namespace
}  // namespace zorrel::core
