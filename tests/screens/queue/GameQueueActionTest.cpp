/*
 * Checks the queue that runs actions one after another, each listed under a location: a screen's
 * id, or the empty string for any screen. An action starts inside the call that appends it when
 * nothing holds it back, otherwise when the running one completes or in the pass after a screen
 * change. The fixture's callback actions note their ids in one shared list as they start, and most
 * tests compare that list with the expected order. Tables of cases cover the ordering rules,
 * failing actions and the ways a tween can end; the remaining tests cover screens, timelines,
 * pooling and teardown.
 */
#include "screens/queue/GameQueueActionServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tween/Tween.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/TimelineDocument.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "screens/queue/GameQueueActionContext.h"
#include "tests/screens/ScreenFixture.h"

namespace zorrel::screens::testing {

// Two screens with views of their own, so each has a ScreenId of its own.
class AView final : public BaseView {};
// The reflected views are also put in the component registry below, during static initialisation,
// so a template can name them as a component type.
ZORREL_REFLECT_CLASS(AView, (reflect::Base<BaseView>))
class BView final : public BaseView {};
ZORREL_REFLECT_CLASS(BView, (reflect::Base<BaseView>))
class PView final : public BaseView {};
ZORREL_REFLECT_CLASS(PView, (reflect::Base<BaseView>))
inline const bool kQueueViewsRegistered =
    (engine::ComponentRegistry::Global().Register<AView>(),
     engine::ComponentRegistry::Global().Register<BView>(),
     engine::ComponentRegistry::Global().Register<PView>(), true);

// Inject lists what the container passes to the inherited constructor. BindData finishes at once,
// so opening does not wait for data.
class QScreenA final : public BaseScreenPresenter<AView> {
 public:
  using Inject = di::Inject<di::SignalBus>;
  using BaseScreenPresenter::BaseScreenPresenter;
  async::Task<> BindData() override { co_return; }
};
ZORREL_REFLECT_CLASS(QScreenA, (ScreenInfoAttribute("QScreenAView")))
class QScreenB final : public BaseScreenPresenter<BView> {
 public:
  using Inject = di::Inject<di::SignalBus>;
  using BaseScreenPresenter::BaseScreenPresenter;
  async::Task<> BindData() override { co_return; }
};
ZORREL_REFLECT_CLASS(QScreenB, (ScreenInfoAttribute("QScreenBView")))
class QPopup final : public BasePopupPresenter<PView> {
 public:
  using Inject = di::Inject<di::SignalBus>;
  using BasePopupPresenter::BasePopupPresenter;
  async::Task<> BindData() override { co_return; }
};
ZORREL_REFLECT_CLASS(QPopup, (PopupInfoAttribute("QPopupView", false, false, false)))

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The table entries are lambdas outside the class that work on a Queue&, so the helpers are public
// and the two step functions are made public again with using.
class Queue : public ScreenFixture {
 public:
  using HostFixture::Step;
  using HostFixture::StepSeconds;
  Queue() {
    AddView("QScreenAView", "AView");
    AddView("QScreenBView", "BView");
    AddView("QPopupView", "PView");
  }

  // Relies on the layout AddViewTemplate gives: the component at index 2 must be the view, or this
  // renames the wrong one.
  void AddView(const std::string& key, const char* view) {
    AddViewTemplate(key);
    templates_[key]["components"][2]["type"] = view;
  }

  GameQueueActionServices& queue() { return project().Resolve<GameQueueActionServices>(); }
  GameQueueActionContext& context() { return project().Resolve<GameQueueActionContext>(); }

  // A presenter made and loaded, not opened.
  template <class T>
  T* Loaded() {
    auto task = manager().GetScreen<T>();
    Step();
    return task.IsDone() ? task.GetResult() : nullptr;
  }
  // Loads the presenter to read its id, which costs one frame but does not open the screen. It
  // dereferences the result unchecked, so T must be loadable within that frame.
  template <class T>
  std::string Location() {
    return Loaded<T>()->ScreenId();
  }
  // Makes T the screen on top at once (its view is loaded first).
  template <class T>
  void Show() {
    // With the view loaded beforehand, the opening takes effect inside the call. No frame is
    // stepped after it, so a test can look at the state before the queue's pass.
    Loaded<T>();
    manager().OpenScreen<T>().Forget();
  }

  // A callback action that notes its id when it starts; the caller lists it.
  std::shared_ptr<BaseQueueAction> Callback(const std::string& id, const std::string& location = {},
                                            std::vector<std::string> depends = {}, float delay = -1,
                                            bool autoComplete = true) {
    // A delay of -1 stands for no delay. Without autoComplete the action keeps the queue busy
    // until the test calls Complete on it.
    auto action = std::make_shared<BaseQueueAction>(id, location);
    action->SetDependActions(std::move(depends)).SetDelay(delay);
    // Release lets the subscription live on without its handle, which is a temporary here.
    action->OnStart()
        .Subscribe([this, autoComplete](IGameQueueAction& started) {
          // Noted before completing, because Complete can start the next action inside the call.
          // The other way round that one would be listed first.
          ran.push_back(started.actionId());
          if (autoComplete)
            started.Complete();
        })
        .Release();
    return action;
  }
  // On an idle queue the action may have started, and even completed, by the time this returns.
  std::shared_ptr<BaseQueueAction> Add(const std::string& id, const std::string& location = {},
                                       std::vector<std::string> depends = {}, float delay = -1,
                                       bool autoComplete = true) {
    auto action = Callback(id, location, std::move(depends), delay, autoComplete);
    queue().Append(action);
    return action;
  }
  // A location without a list and one with an empty list both give an empty result.
  std::vector<std::string> Listed(const std::string& location) {
    std::vector<std::string> ids;
    if (const auto* list = queue().ListOf(location)) {
      for (const auto& action : *list)
        ids.push_back(action->actionId());
    }
    return ids;
  }

  // Ids in the order the actions started, not the order in which they were added or completed.
  std::vector<std::string> ran;
};

// ---- The queue's rules, case by case ----------------------------------------------------------

struct QueueCase {
  const char* name;
  std::function<void(Queue&)> play;
};
std::ostream& operator<<(std::ostream& out, const QueueCase& c) {
  return out << c.name;
}

class QueueRules : public Queue, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueRules, Hold) {
  GetParam().play(*this);
}

const QueueCase kQueueCases[] = {
    {"with no screen only the empty location runs",
     [](Queue& q) {
       // Location loads the screen without opening it, so the current location stays empty and "on
       // a" stays listed.
       EXPECT_EQ(q.context().GetCurrentLocation(), "");
       q.Add("on a", q.Location<QScreenA>());
       q.Add("anywhere");
       EXPECT_THAT(q.ran, ElementsAre("anywhere"));
       EXPECT_THAT(q.Listed(q.Location<QScreenA>()), ElementsAre("on a"));
     }},
    {"appending while idle runs inside the call, while one runs it waits",
     [](Queue& q) {
       // This one does not complete itself, so it occupies the queue until the explicit Complete.
       // That call starts "second" before it returns, with no frame in between.
       auto first = q.Add("first", "", {}, -1, false);
       EXPECT_THAT(q.ran, ElementsAre("first"));
       q.Add("second");
       EXPECT_THAT(q.ran, ElementsAre("first"));
       first->Complete();
       EXPECT_THAT(q.ran, ElementsAre("first", "second"));
     }},
    {"a location that is not active waits, and runs one frame after the change",
     [](Queue& q) {
       const std::string a = q.Location<QScreenA>();
       q.Add("on a", a);
       q.Step(3);
       EXPECT_THAT(q.ran, IsEmpty());
       q.Show<QScreenA>();
       // The location changes at once, while the queue acts on it only in its pass at the end of
       // the frame.
       EXPECT_EQ(q.context().GetCurrentLocation(), a);
       EXPECT_THAT(q.ran, IsEmpty()) << "the pass waits for the end of the frame";
       q.Step();
       EXPECT_THAT(q.ran, ElementsAre("on a"));
     }},
    {"a list blocked by dependencies holds back the empty location's list",
     [](Queue& q) {
       const std::string a = q.Location<QScreenA>();
       const std::string b = q.Location<QScreenB>();
       q.Show<QScreenA>();
       q.Step();
       // Has to be inserted before "dependent": an id that was never inserted blocks nothing, and
       // "dependent" would run inside its own Add.
       q.Add("held", b);
       q.Add("dependent", a, {"held"});
       q.Add("anywhere");
       q.Step(3);
       EXPECT_THAT(q.ran, IsEmpty());
       // On B "held" runs and empties that list, so the empty location gets its turn with
       // "anywhere". "dependent" is no longer blocked, but A is not the current screen now.
       q.Show<QScreenB>();
       q.Step();
       EXPECT_THAT(q.ran, ElementsAre("held", "anywhere"));
       EXPECT_THAT(q.Listed(a), ElementsAre("dependent")) << "it waits for its own screen";
     }},
    {"a delay of 2 s blocks its list for 2 s of unscaled time",
     [](Queue& q) {
       // Scaled time stands still at 0, so only unscaled time can end the delay: 1.9 s is short of
       // 2, and 1.9 + 0.2 = 2.1 s is past it.
       engine::Time::SetTimeScale(0);
       auto slow = q.Add("slow", "", {}, 2);
       q.Add("next");
       q.StepSeconds(1.9f);
       EXPECT_THAT(q.ran, IsEmpty());
       // During its delay an action counts as executing although OnStart has not fired, and it
       // keeps its place in the list.
       EXPECT_TRUE(slow->isExecuting());
       EXPECT_THAT(q.Listed(""), ElementsAre("slow", "next"));
       q.StepSeconds(0.2f);
       EXPECT_THAT(q.ran, ElementsAre("slow", "next"));
       EXPECT_THAT(q.Listed(""), IsEmpty());
     }},
    {"an id listed already is replaced in place, or moved to a given index",
     [](Queue& q) {
       // "gate" has started and so has left the list, while it keeps the others from running. That
       // makes the list a, b, c, with b at index 1.
       auto gate = q.Add("gate", "", {}, -1, false);
       q.Add("a");
       auto oldB = q.Add("b");
       q.Add("c");
       auto newB = q.Callback("b");
       EXPECT_FALSE(q.queue().Insert("", newB));
       EXPECT_EQ(q.queue().ListOf("")->at(1), newB);
       EXPECT_TRUE(oldB->isDisposed());
       // The old "a" is taken out first, which leaves b, c; index 2 is then the end, giving b, c,
       // a. Insert returns false because the id was listed already.
       EXPECT_FALSE(q.queue().Insert("", q.Callback("a"), 2));
       EXPECT_THAT(q.Listed(""), ElementsAre("b", "c", "a"));
       gate->Complete();
       EXPECT_THAT(q.ran, ElementsAre("gate", "b", "c", "a"));
       EXPECT_FALSE(q.queue().IsPending("b")) << "a replacement adds nothing to wait for";
     }},
    {"Remove of the only action empties its list; a reorder past the end goes last",
     [](Queue& q) {
       // B is never opened in this case, so its actions stay listed and can be moved about.
       const std::string b = q.Location<QScreenB>();
       auto only = q.Add("only", b);
       EXPECT_TRUE(q.queue().Remove(*only));
       EXPECT_THAT(q.Listed(b), IsEmpty());
       // The action is no longer listed, so a second Remove finds nothing and returns false.
       EXPECT_FALSE(q.queue().Remove(*only));
       auto p = q.Add("p", b);
       q.Add("q", b);
       q.Add("r", b);
       // Index 10 lies past a list of three, so p goes to the end: q, r, p.
       q.queue().UpdateIndexInQueue(p, 10);
       EXPECT_THAT(q.Listed(b), ElementsAre("q", "r", "p"));
       q.context().SetIndex(p, 0);
       EXPECT_THAT(q.Listed(b), ElementsAre("p", "q", "r"));
     }},
    {"a dependency that was never inserted does not block",
     [](Queue& q) {
       q.Add("free", "", {"never inserted"});
       EXPECT_THAT(q.ran, ElementsAre("free"));
     }},
    {"an id inserted again while the first still runs stays pending until both completed",
     [](Queue& q) {
       // The first has left the list by starting, so the second is a new entry and not a
       // replacement. Two completions are then owed for one id: after the first it is still
       // pending, and only the second lets "after" run.
       auto first = q.Add("twice", "", {}, -1, false);
       auto second = q.Add("twice", "", {}, -1, false);
       q.Add("after", "", {"twice"});
       first->Complete();
       EXPECT_THAT(q.ran, ElementsAre("twice", "twice"));
       EXPECT_TRUE(q.queue().IsPending("twice"));
       second->Complete();
       EXPECT_THAT(q.ran, ElementsAre("twice", "twice", "after"));
     }},
};
INSTANTIATE_TEST_SUITE_P(Cases, QueueRules, ::testing::ValuesIn(kQueueCases));

// ---- Screen actions -------------------------------------------------------------------------

TEST_F(Queue, TheViewOnlyPopupCompletesWhenItsScreenHasGoneTheModelOneWhenItIsOpen) {
  // Both presenters are loaded up front, so the few frames stepped later do not go into loading.
  Loaded<QPopup>();
  Loaded<Counter>();
  auto popup = context().AddScreenToQueueAction<QPopup>();
  // Without an id of its own the action is named after the presenter class, and dependents can use
  // that name.
  EXPECT_EQ(popup->actionId(), "ShowScreen_QPopup");
  Add("after popup", "", {"ShowScreen_QPopup"});
  Step(3);
  ASSERT_EQ(Loaded<QPopup>()->ScreenStatus(), ScreenStatus::Opened);
  EXPECT_THAT(ran, IsEmpty()) << "the popup is still open";
  Loaded<QPopup>()->CloseView();
  Step(3);
  EXPECT_THAT(ran, ElementsAre("after popup"));

  // Given a model, the action is done once the screen is open: "after counter" runs while Counter
  // is still Opened.
  context().AddScreenToQueueAction<Counter, std::shared_ptr<int>>(std::make_shared<int>(7),
                                                                  "counter");
  Add("after counter", "", {"counter"});
  Step(3);
  EXPECT_EQ(Loaded<Counter>()->ScreenStatus(), ScreenStatus::Opened);
  EXPECT_THAT(Journal(), ::testing::Contains("Counter bind 7"));
  EXPECT_THAT(ran, ElementsAre("after popup", "after counter"));
}

TEST_F(Queue, ASceneLoadWhileAPopupActionWaitsCompletesIt) {
  Loaded<QPopup>();
  context().AddScreenToQueueAction<QPopup>("popup");
  Add("after", "", {"popup"});
  Step(3);
  ASSERT_EQ(Loaded<QPopup>()->ScreenStatus(), ScreenStatus::Opened);
  // Nobody closes the popup here. If the load did not complete its action, "after" would wait on
  // "popup" for good.
  LoadTestScene("Next");  // the manager drops the old scene's presenters
  Step(3);
  EXPECT_THAT(ran, ElementsAre("after"));
  EXPECT_FALSE(queue().IsPending("popup"));
}

// ---- Failures -------------------------------------------------------------------------------

struct Failing {
  const char* name;
  std::function<void(Queue&)> queueIt;  // lists an action "bad" that fails
  // Searched for as part of the log, so a row may give just the start of the message, as the last
  // two do.
  const char* logged;
};
std::ostream& operator<<(std::ostream& out, const Failing& c) {
  return out << c.name;
}
class FailingActions : public Queue, public ::testing::WithParamInterface<Failing> {};

TEST_P(FailingActions, AreLoggedAndReleaseTheirDependents) {
  engine::LogCapture capture;
  // Keeps the queue busy until "after" is listed. Otherwise "bad" would start inside its own call
  // and could be gone before anything depended on it.
  auto gate = Add("gate", "", {}, -1, false);
  GetParam().queueIt(*this);
  Add("after", "", {"bad"});
  gate->Complete();
  Step(5);
  EXPECT_THAT(ran, ElementsAre("gate", "after"));
  EXPECT_FALSE(queue().IsPending("bad"));
  EXPECT_TRUE(capture.Contains(GetParam().logged)) << GetParam().logged;
}

const Failing kFailing[] = {
    {"a callback that throws",
     [](Queue& q) {
       q.context().AddCommonActionToQueueAction(
           [](IGameQueueAction&) { throw std::runtime_error("no coins"); }, "bad");
     },
     "[GameQueueAction] bad failed: no coins"},
    {"a state that is not the model",
     [](Queue& q) {
       q.Loaded<Counter>();
       auto action = q.context().AddScreenToQueueAction<Counter, std::shared_ptr<int>>(
           std::make_shared<int>(1), "bad");
       // The gate still holds the queue, so the state is swapped before the action starts. It then
       // finds a string where the presenter needs a shared_ptr<int>.
       action->SetState(std::string("not a number"));
     },
     "[GameQueueAction] bad failed"},
    {"a screen whose view cannot be loaded",
     [](Queue& q) { q.context().AddScreenToQueueAction<MissingView>("bad"); },
     "[GameQueueAction] bad failed"},
};
INSTANTIATE_TEST_SUITE_P(Cases, FailingActions, ::testing::ValuesIn(kFailing));

TEST_F(Queue, AReplacedDelayedEntryNeverRunsAndItsReplacementDoes) {
  auto old = std::make_shared<BaseQueueAction>("EventAddMoneyCloud", "");
  old->SetDelay(1);
  old->OnStart().Subscribe([this](IGameQueueAction&) { ran.push_back("old cloud"); }).Release();
  queue().Append(old);
  // Already executing, but only waiting out its 1 s delay; in that state an entry can still be
  // replaced.
  ASSERT_TRUE(old->isExecuting());
  // The callback does not call Complete, yet the id is no longer pending at the end: an action
  // added this way completes itself.
  context().AddCommonActionToQueueAction([this](IGameQueueAction&) { ran.push_back("new cloud"); },
                                         "EventAddMoneyCloud");
  // Two seconds go past the old entry's 1 s delay, so a timer left running would show up as "old
  // cloud".
  StepSeconds(2);
  EXPECT_THAT(ran, ElementsAre("new cloud"));
  EXPECT_FALSE(queue().IsPending("EventAddMoneyCloud"));
}

// ---- Completion -----------------------------------------------------------------------------

struct TweenEnd {
  const char* name;
  // Called one frame after the tween's turn has come, with the tween and the object its lifetime
  // is tied to.
  std::function<void(core::TweenCasePtr&, engine::GameObject&)> end;
};
std::ostream& operator<<(std::ostream& out, const TweenEnd& c) {
  return out << c.name;
}
class TweenActions : public Queue, public ::testing::WithParamInterface<TweenEnd> {};

TEST_P(TweenActions, CompleteOnceHoweverTheTweenEnds) {
  engine::GameObject& target = Make("Fill");
  float value = 0;
  core::TweenCasePtr tween = core::Tween::DoFloat(0, 1, 0.5f, [&value](float v) { value = v; });
  // The tie to the target is what makes destroying the target drop the tween in the last row.
  tween->SetLifetime(target.Lifetime());
  auto gate = Add("gate", "", {}, -1, false);
  auto action = context().AddTweenToQueueAction(tween, "fill");
  int completions = 0;
  action->OnComplete().Subscribe([&completions](IGameQueueAction&) { ++completions; }).Release();
  Add("after", "", {"fill"});
  Step(10);
  EXPECT_EQ(value, 0) << "held paused until its turn";
  gate->Complete();
  // One frame lets the tween get going, so a row that ends it does so in the middle.
  Step();
  GetParam().end(tween, target);
  // Has to outlast the 0.5 s tween, since the first row leaves it to run out by itself.
  Step(40);
  EXPECT_EQ(completions, 1);
  EXPECT_THAT(ran, ElementsAre("gate", "after"));
  action->Complete();  // late, on a disposed action
  EXPECT_EQ(completions, 1);
}

const TweenEnd kTweenEnds[] = {
    {"completed, then killed", [](core::TweenCasePtr&, engine::GameObject&) {}},
    {"killed while it runs", [](core::TweenCasePtr& t, engine::GameObject&) { t->Kill(); }},
    {"dropped with its target",
     [](core::TweenCasePtr&, engine::GameObject& target) { engine::Object::Destroy(&target); }},
};
INSTANTIATE_TEST_SUITE_P(Cases, TweenActions, ::testing::ValuesIn(kTweenEnds));

TEST_F(Queue, ATimelineActionCompletesWhenItsPlayerStopsOrGoes) {
  // A clip of length 100 does not run out in the few frames stepped here, so only Stop or the
  // player's destruction can complete the action.
  const char* longClip =
      R"({ "tracks": [ { "name": "M", "kind": "MarkerTrack", "clips": [ { "name": "A",
          "duration": 100 } ] } ] })";
  auto& first = Make("First").AddComponent<animation::TimelinePlayer>();
  auto& second = Make("Second").AddComponent<animation::TimelinePlayer>();
  first.playableAsset = animation::ReadTimelineText(longClip, "Test");
  second.playableAsset = animation::ReadTimelineText(longClip, "Test");
  context().AddTimelineToQueueAction(first, "first");
  Add("after first", "", {"first"});
  Step(5);
  EXPECT_EQ(first.state(), animation::PlayState::Playing);
  EXPECT_THAT(ran, IsEmpty());
  // Stop completes the action inside the call, so the check needs no frame. The destroyed player
  // below gets one before its check.
  first.Stop();
  EXPECT_THAT(ran, ElementsAre("after first"));

  context().AddTimelineToQueueAction(second, "second");
  Add("after second", "", {"second"});
  Step(5);
  EXPECT_THAT(ran, ElementsAre("after first"));
  engine::Object::Destroy(&second.gameObject());
  Step();
  EXPECT_THAT(ran, ElementsAre("after first", "after second"));
}

TEST_F(Queue, APooledActionGoesBackToItsPoolOnce) {
  di::MemoryPool<BaseQueueAction, std::string, std::string> pool(
      [] { return std::make_unique<BaseQueueAction>("", ""); });
  BaseQueueAction& action = pool.Spawn("pooled", "");
  int completions = 0;
  action.OnComplete().Subscribe([&completions](IGameQueueAction&) { ++completions; }).Release();
  // This aliasing shared_ptr has an empty owner: it points at the action without ever deleting it,
  // since the pool owns it.
  queue().Append(std::shared_ptr<IGameQueueAction>(std::shared_ptr<void>(), &action));
  action.Complete();
  // By now the action is back in the pool. Returning it a second time would upset the counts
  // below, which must be 0 active and 1 inactive.
  EXPECT_NO_THROW(action.Complete());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(pool.NumActive(), 0u);
  EXPECT_EQ(pool.NumInactive(), 1u);
}

TEST_F(Queue, ItIsTheRunsInstanceAndItsActionsGoWithIt) {
  GameQueueActionServices& services = queue();
  EXPECT_EQ(GameQueueActionServices::Instance(), &services);
  // Screen B is not open, so the action is still listed when the context goes. The test's own
  // shared_ptr keeps it alive for the checks afterwards.
  auto waiting = Add("waiting", Location<QScreenB>());
  // Ends the queue's life, so the services reference must not be used below this line.
  di::ProjectContext::Destroy();
  EXPECT_EQ(GameQueueActionServices::Instance(), nullptr);
  EXPECT_TRUE(waiting->isDisposed());
  waiting->Complete();  // nothing is left to call
}

}  // namespace
}  // namespace zorrel::screens::testing
