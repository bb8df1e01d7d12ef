/*
 * Checks tween timing, sequences, handles, the tween component and the easing curves by advancing
 * a simulated clock. Most tests start linear tweens, call Frames to move time on by eighths of a
 * second, and compare the written value with one worked out by hand. Callbacks record into local
 * variables, so the tests can also tell whether and in which order they ran. The easing test needs
 * no scene and evaluates the curves directly.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/tween/TweenComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "tests/support/HostFixture.h"

namespace zorrel::tween::testing {
namespace {

constexpr float kStep = 0.125f;  // exact in binary: sums of steps hit the ends

class Tweens : public zorrel::testing::HostFixture {
 protected:
  void Frames(int frames) { Step(frames, kStep); }
};

TEST_F(Tweens, MoveWaitsItsDelayThenEasesToTheEndAndIsKilled) {
  engine::Transform& t = Make("Box").transform();
  bool completed = false;
  Tween tween = DOMove(t, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
    completed = true;
  });
  // Four frames use up the 0.5 s delay, four more bring the move to its middle at x = 5, and the
  // last four finish it.
  Frames(4);
  EXPECT_FLOAT_EQ(t.position().x, 0);
  Frames(4);
  EXPECT_NEAR(t.position().x, 5, 1e-3);
  Frames(4);
  EXPECT_FLOAT_EQ(t.position().x, 10);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(tween.IsActive()) << "auto-kill";
}

TEST_F(Tweens, EachKindWritesItsValue) {
  engine::GameObject& object = Make("Ui");
  auto& group = object.AddComponent<ui::CanvasGroup>();
  auto& image = object.AddComponent<ui::Image>();
  // The fade ends at 1, so alpha has to start elsewhere for the halfway value of 0.5 to prove
  // anything.
  group.alpha = 0;
  float value = 0;
  DOFade(group, 1, 1).SetEase(Ease::Linear);
  DOFillAmount(image, 0, 1).SetEase(Ease::Linear);
  DOColor(image, {1, 0, 0, 1}, 1).SetEase(Ease::Linear);
  DOScale(object.transform(), 2.0f, 1).SetEase(Ease::Linear);
  DOLocalRotate(object.transform(), {0, 90, 0}, 1).SetEase(Ease::Linear);
  To([&](float v) { value = v; }, 2, 4, 1).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
  EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4);
  EXPECT_NEAR(image.color.g, 0.5f, 1e-4);
  EXPECT_NEAR(object.transform().localScale().x, 1.5f, 1e-4);
  EXPECT_NEAR(object.transform().localEulerAngles().y, 45, 1e-2);
  EXPECT_NEAR(value, 3, 1e-4);
}

TEST_F(Tweens, ATweenOfADestroyedTargetIsDroppedWithoutItsCallback) {
  engine::GameObject& object = Make("Box");
  int calls = 0;
  Tween tween = DOMove(object.transform(), {1, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
  // A setter tween has no object of its own to watch, so SetTarget ties it to one. Its setter
  // counts as well, so zero calls means that neither a value nor a callback got through after the
  // object was destroyed.
  Tween linked = To([&](float) { ++calls; }, 0, 1, 0.5f).SetTarget(object);
  engine::Object::DestroyImmediate(&object);
  Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(linked.IsActive());
}

TEST_F(Tweens, YoyoLoopsEndWhereTheyStartedOnAnEvenCount) {
  float value = -1;
  Tween tween =
      To([&](float v) { value = v; }, 0, 1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // Each loop lasts 1 s, so twelve frames are 1.5 s: the first loop has reached 1 and the second
  // is halfway back to 0.
  Frames(12);
  EXPECT_NEAR(value, 0.5f, 1e-4) << "halfway back";
  Frames(4);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, SequenceAppendsJoinsAndWaitsItsIntervals) {
  engine::Transform& a = Make("A").transform();
  engine::Transform& b = Make("B").transform();
  std::vector<std::string> journal;
  Sequence s = NewSequence();
  // Join starts a member together with the one appended before it, and Append starts after both.
  // Here the wait covers 0 to 0.5 s, a moves from 0.5 to 1.5 s while b moves from 0.5 to 1.0 s,
  // and the way back takes 1.5 to 2.5 s.
  s.AppendInterval(0.5f)
      .Append(DOMove(a, {1, 0, 0}, 1).SetEase(Ease::Linear))
      .Join(DOMove(b, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .Append(DOMove(a, {0, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("back");
      }));
  s.OnComplete([&] { journal.push_back("sequence"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Frames(8);  // 1.0 s: the first pair runs since 0.5 s
  EXPECT_NEAR(a.position().x, 0.5f, 1e-4);
  EXPECT_NEAR(b.position().x, 2, 1e-4);
  Frames(8);  // 2.0 s: going back
  EXPECT_NEAR(a.position().x, 0.5f, 1e-4);
  Frames(4);
  EXPECT_FLOAT_EQ(a.position().x, 0);
  // The last member and the sequence end in the same frame, and the member's callback has to come
  // first.
  EXPECT_EQ(journal, (std::vector<std::string>{"back", "sequence"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweens, AJoinedMemberWaitsItsOwnDelayAndTheNextAppendWaitsForIt) {
  engine::Transform& a = Make("A").transform();
  engine::Transform& b = Make("B").transform();
  Sequence s = NewSequence();
  // The joined scale waits until 0.5 s and ends at 1.5 s, later than the move it joined, which
  // ends at 1.0 s. The next append takes the later end, so it runs from 1.5 to 2.0 s.
  s.Append(DOMove(a, {1, 0, 0}, 1).SetEase(Ease::Linear))
      .Join(DOScale(b, 0.0f, 1).SetDelay(0.5f).SetEase(Ease::Linear))
      .Append(DOMove(a, {0, 0, 0}, 0.5f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Frames(4);  // 0.5 s: the joined scale has waited its delay
  EXPECT_FLOAT_EQ(b.localScale().x, 1);
  EXPECT_NEAR(a.position().x, 0.5f, 1e-4);
  Frames(4);  // 1.0 s
  EXPECT_NEAR(b.localScale().x, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(a.position().x, 1);
  Frames(4);  // 1.5 s: the scale ends, the appended move starts only now
  EXPECT_FLOAT_EQ(b.localScale().x, 0);
  EXPECT_FLOAT_EQ(a.position().x, 1);
  Frames(4);
  EXPECT_FLOAT_EQ(a.position().x, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweens, AnEndlessMemberPlaysOnceSoTheSequenceEnds) {
  engine::Transform& a = Make("A").transform();
  engine::Transform& b = Make("B").transform();
  Sequence s = NewSequence();
  // A loop count of -1 would leave the sequence without an end, so the member counts as one pass
  // of 0.5 s. At 0.75 s the second move is therefore halfway, at x = 1.
  s.Append(DOMove(a, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(-1))
      .Append(DOMove(b, {2, 0, 0}, 0.5f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Frames(6);
  EXPECT_FLOAT_EQ(a.position().x, 1);
  EXPECT_NEAR(b.position().x, 1, 1e-4);
  Frames(2);
  EXPECT_FLOAT_EQ(b.position().x, 2);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweens, ARewoundSequenceShowsItsStartAndPlaysAgain) {
  auto& group = Make("Panel").AddComponent<ui::CanvasGroup>();
  Sequence s = NewSequence();
  // A finished sequence is otherwise killed and its handle goes inactive, which would leave
  // nothing to rewind. Keeping it makes the explicit Kill at the end necessary.
  s.SetAutoKill(false);
  s.Append(DOFade(group, 1, 0.5f).From(0.0f).SetEase(Ease::Linear))
      .Append(DOFade(group, 0.2f, 0.5f).SetEase(Ease::Linear));
  Frames(12);
  EXPECT_NEAR(group.alpha, 0.2f, 1e-4);
  EXPECT_TRUE(s.IsComplete());
  // Both members write the same alpha: the first starts at 0, the second at 1. The result shows
  // whose start is written last, so the order in which members are rewound matters.
  s.Rewind();
  EXPECT_FLOAT_EQ(group.alpha, 0) << "the first member's start has the last word";
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  Frames(2);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
  s.Kill();
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweens, KillByIdAndKillAllCompleteWhenAsked) {
  float a = 0;
  float b = 0;
  To([&](float v) { a = v; }, 0, 1, 1).SetId("a");
  To([&](float v) { b = v; }, 0, 1, 1).SetId("b");
  // The second argument asks for completion, so a jumps to its end value before the tween goes.
  // KillAll without it leaves b at 0, and counts 1 because a's tween is already gone.
  EXPECT_EQ(Kill("a", true), 1);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(KillAll(), 1);
  Frames(2);
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(Tweens, ACallbackMayKillEverythingAndStartANewTween) {
  float value = 0;
  Tween next;
  // At 0.1 s this tween is shorter than one frame, so its callback runs inside the first update.
  // It kills the 5 s tween and itself while they are being updated, and the tween it starts
  // afterwards must survive.
  To([](float) {}, 0, 1, 0.1f).OnComplete([&] {
    KillAll();
    next = To([&](float v) { value = v; }, 0, 1, 0.2f).SetEase(Ease::Linear);
  });
  To([](float) {}, 0, 1, 5);
  Frames(1);
  EXPECT_TRUE(next.IsActive());
  EXPECT_EQ(ActiveCount(), 1);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(Tweens, AStaleHandleDoesNotReachTheTweenThatReusesItsSlot) {
  float value = 0;
  Tween old = To([](float) {}, 0, 1, 0.1f);
  old.Kill();
  Tween fresh = To([&](float v) { value = v; }, 0, 1, 0.2f).SetEase(Ease::Linear);
  // Both calls on the old handle must do nothing. If the delay of 10 reached the fresh tween, its
  // value would still be 0 after one frame instead of 0.125 / 0.2 = 0.625.
  old.Kill();
  old.SetDelay(10);
  EXPECT_TRUE(fresh.IsActive());
  Frames(1);
  EXPECT_NEAR(value, 0.625f, 1e-4);
}

TEST_F(Tweens, TheConfiguredComponentPlaysFromItsStartValueOrWaitsWhenNotAutoPlayed) {
  engine::GameObject& object = Make("Panel");
  auto& played = object.AddComponent<TweenComponent>();
  played.kind = TweenKind::Scale;
  played.useStartValue = true;
  // One frame covers 0.625 of the 0.2 s, so the scale then stands at 0.8 + 0.2 * 0.625 = 0.925.
  played.startValue = glm::vec4(0.8f);
  played.endValue = glm::vec4(1);
  played.duration = 0.2f;
  played.ease = Ease::Linear;
  auto& waiting = object.AddComponent<TweenComponent>();
  waiting.id = "Outro";
  waiting.kind = TweenKind::Move;
  waiting.endValue = {5, 0, 0, 0};
  waiting.autoPlay = false;
  Frames(1);  // start
  EXPECT_NEAR(object.transform().localScale().x, 0.925f, 1e-4);
  Frames(2);
  EXPECT_FLOAT_EQ(object.transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(object.transform().position().x, 0);
  // With autoPlay off the tween exists but is paused, so the object has not moved. Asking again
  // returns an equal handle and does not build a second tween.
  Tween outro = waiting.GetTween();
  EXPECT_EQ(outro.Id(), "Outro");
  EXPECT_FALSE(outro.IsPlaying());
  EXPECT_EQ(waiting.GetTween(), outro) << "made once";
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
  // The loop runs over the enumerator values up to OutElastic, so a curve declared after that one
  // would not be covered.
  for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5) << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5) << e;
  }
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "backs off first";
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "overshoots";
}

}  // namespace
}  // namespace zorrel::tween::testing
