/*
 * Drives tweens on transforms, a slider and a plain setter through simulated frames and checks the
 * values they leave behind. A test builds its objects with Make, starts tweens, then calls Frames,
 * which passes the fixed step on to Step. Nothing waits on a real clock, so the number of frames
 * decides how far a tween has run.
 */
#include <gtest/gtest.h>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Selectable.h"
#include "tests/support/HostFixture.h"

namespace zorrel::tween::testing {
namespace {

// Eight steps make exactly 1 and four exactly 0.5, which is why positions can be compared with
// EXPECT_EQ.
constexpr float kStep = 0.125f;

class TweenAdditions : public zorrel::testing::HostFixture {
 protected:
  void Frames(int frames) { Step(frames, kStep); }
};

TEST_F(TweenAdditions, HeightJumpAndSliderTweensWriteOnlyTheirValue) {
  engine::Transform& t = Make("Box").transform();
  t.SetPosition({3, 2, 4});
  DOMoveY(t, 0, 1).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_EQ(t.position(), glm::vec3(3, 1, 4));
  Frames(4);
  EXPECT_EQ(t.position(), glm::vec3(3, 0, 4));

  DOJump(t, {7, 0, 4}, 2, 1).SetEase(Ease::Linear);
  Frames(4);  // halfway: the top of the arc
  EXPECT_NEAR(t.position().x, 5, 1e-4f);
  EXPECT_NEAR(t.position().y, 2, 1e-4f);
  Frames(4);
  EXPECT_NEAR(glm::length(t.position() - glm::vec3(7, 0, 4)), 0, 1e-4f);

  auto& slider = Make("Bar").AddComponent<ui::Slider>();
  slider.SetMaxValue(50);
  // The maximum is raised first because the slider clamps its value to the maximum in force.
  slider.SetValue(50);
  DOValue(slider, 20, 1).SetEase(Ease::Linear);
  Frames(8);
  EXPECT_FLOAT_EQ(slider.value(), 20);
}

TEST_F(TweenAdditions, KillAndCompleteReachEveryTweenOfATarget) {
  engine::Transform& a = Make("A").transform();
  engine::Transform& b = Make("B").transform();
  int done = 0;
  DOMove(a, {4, 0, 0}, 1).OnComplete([&] { ++done; });
  DOScale(a, 2.0f, 1);
  Tween other = DOMove(b, {4, 0, 0}, 1);
  EXPECT_EQ(Complete(a), 2);
  EXPECT_EQ(a.position(), glm::vec3(4, 0, 0));
  EXPECT_EQ(a.localScale(), glm::vec3(2));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(other.IsActive());
  // No frame has run since b's tween was made, so killing it without completing leaves b at the
  // origin.
  EXPECT_EQ(Kill(b), 1);
  EXPECT_FALSE(other.IsActive());
  Frames(8);
  EXPECT_EQ(b.position(), glm::vec3(0));
}

TEST_F(TweenAdditions, ATweenLinkedToALifetimeIsDroppedOnceItEnds) {
  CancellationSource source;
  float value = 0;
  bool completed = false;
  Tween tween = To([&](float v) { value = v; }, 0, 1, 1)
                    .SetEase(Ease::Linear)
                    .SetLink(source.Token())
                    .OnComplete([&] { completed = true; });
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.25f);
  // After two of eight frames the value is 0.25, and cancelling freezes it there without running
  // OnComplete.
  source.Cancel();
  Frames(8);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace zorrel::tween::testing
