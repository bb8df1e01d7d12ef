#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/Async.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Time.h"

namespace zorrel::async {
namespace {

using engine::FakeClock;
using engine::FramePhase;
using engine::Host;

class Waits : public ::testing::Test {
 protected:
  FakeClock clock;
  Host host{{.clock = &clock}};
  // Steps frames of 0.1 s (the clock moves with them) and says in which frame `done` came true.
  int FramesUntil(const bool& done, int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
      clock.Advance(0.1);
      host.Step(0.1f);
      if (done)
        return frame;
    }
    return -1;
  }
};

TEST_F(Waits, DelayCountsItsOwnKindOfTimeUnderTimeScaleZero) {
  struct Case {
    DelayType type;
    int frames;  // -1: never within the limit
  };
  const Case cases[] = {
      {DelayType::DeltaTime, -1},
      {DelayType::UnscaledDeltaTime, 10},
      {DelayType::Realtime, 10},
  };
  engine::Time::SetTimeScale(0);
  for (const Case& c : cases) {
    bool done = false;
    auto wait = [&]() -> Task<> {
      co_await Delay(1.0f, c.type);
      done = true;
    };
    Task<> task = wait();
    EXPECT_EQ(FramesUntil(done, 30), c.frames) << static_cast<int>(c.type);
  }
}

TEST_F(Waits, DelayResumesInTheUpdatePhaseOfTheFrameItEnds) {
  std::vector<std::string> order;
  auto hook = host.AddHook(FramePhase::LateUpdate, [&] { order.push_back("late"); });
  auto wait = [&]() -> Task<> {
    co_await Delay(0.25f);
    order.push_back("resumed");
    co_await Delay(0);  // still waits for the next update
    order.push_back("next");
  };
  Task<> task = wait();
  host.Step(0.1f);
  host.Step(0.1f);
  EXPECT_TRUE(order == std::vector<std::string>({"late", "late"}));
  host.Step(0.1f);
  host.Step(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"late", "late", "resumed", "late", "next", "late"}));
}

TEST_F(Waits, FramesConditionsAndEndOfFrameResumeWhereTheyBelong) {
  std::vector<std::string> order;
  bool open = false;
  int checks = 0;
  auto hook = host.AddHook(FramePhase::LateUpdate, [&] { order.push_back("late"); });
  auto run = [&]() -> Task<> {
    co_await NextFrame();
    order.push_back("frame 1");
    co_await DelayFrame(2);
    order.push_back("frame 3");
    co_await WaitForEndOfFrame();
    order.push_back("end 3");
    co_await WaitUntil([&] {
      ++checks;
      return open;
    });
    order.push_back("open");
    co_await WaitWhile([&] { return open; });
    order.push_back("closed");
  };
  Task<> task = run();
  host.Run(5, 0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"frame 1", "late", "late", "frame 3", "late", "end 3",
                                             "late", "late"}));
  EXPECT_EQ(checks, 3);  // once when it began (frame 3's end) and once in each update since
  open = true;
  host.Step(0.1f);
  EXPECT_EQ(order.back(), "late");
  EXPECT_EQ(order[order.size() - 2], "open");
  open = false;
  host.Step(0.1f);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

// A component's coroutine ties its waits to the object's lifetime: once the object is gone the
// rest of the coroutine never runs, its locals are destroyed and nothing is logged.
TEST_F(Waits, CancelledLifetimeUnwindsTheCoroutineAtOnce) {
  engine::LogCapture log;
  CancellationSource lifetime;
  auto local = std::make_shared<int>(0);
  std::vector<std::string> steps;
  auto deliver = [&](std::shared_ptr<int> held) -> Task<> {
    steps.push_back("start");
    co_await Delay(0.3f, lifetime.Token());
    steps.push_back("delivered");
    ++*held;
  };
  auto outer = [&]() -> Task<> {
    co_await deliver(local);
    steps.push_back("outer continues");
  };
  Task<> task = outer();
  host.Step(0.1f);
  EXPECT_EQ(local.use_count(), 2);
  lifetime.Cancel();
  EXPECT_EQ(local.use_count(), 1);  // the coroutine's copy is gone already
  host.Run(10, 0.1f);
  EXPECT_EQ(steps, std::vector<std::string>{"start"});
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(log.Entries().size(), 0u);

  // A wait that begins after the object is gone does not begin at all.
  auto late = [&]() -> Task<> {
    co_await NextFrame(lifetime.Token());
    steps.push_back("never");
  };
  EXPECT_TRUE(late().IsCanceled());
}

// The same rule on a real component: destroying its object ends the coroutine it started.
class Courier final : public engine::Component {
 public:
  std::vector<std::string>* steps = nullptr;
  Task<> Deliver() {
    co_await Delay(0.3f, Lifetime());
    steps->push_back("delivered");  // would touch a dead component without the lifetime
  }
};

TEST_F(Waits, DestroyedComponentNeverResumes) {
  std::vector<std::string> steps;
  auto& object = engine::GameObject::Create("Courier");
  auto& courier = object.AddComponent<Courier>();
  courier.steps = &steps;
  courier.Deliver().Forget();
  host.Step(0.1f);
  engine::Object::Destroy(&object);  // takes effect at the end of this frame
  host.Run(10, 0.1f);
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(host.Get<detail::Scheduler>().HasWaiting());
}

TEST_F(Waits, AwaitingATaskCanBeCancelledWhileTheTaskRunsOn) {
  CompletionSource<int> answer;
  CancellationSource lifetime;
  bool continued = false;
  auto waiter = [&]() -> Task<> {
    co_await answer.AsTask().WithCancellation(lifetime.Token());
    continued = true;
  };
  Task<> task = waiter();
  lifetime.Cancel();
  EXPECT_TRUE(task.IsCanceled());
  answer.TrySetResult(1);
  EXPECT_FALSE(continued);

  // Gone already: even a finished task or result does not bring it back.
  EXPECT_TRUE(waiter().IsCanceled());
  auto onSource = [&]() -> Task<> {
    co_await answer.Wait(lifetime.Token());
    continued = true;
  };
  EXPECT_TRUE(onSource().IsCanceled());
  EXPECT_FALSE(continued);
}

TEST(WaitsTeardown, EndingTheRunCancelsPendingWaits) {
  bool unwound = false;
  Task<> task;
  {
    Host host;
    auto wait = [&]() -> Task<> {
      struct Marker {
        bool& flag;
        ~Marker() { flag = true; }
      } marker{unwound};
      co_await Delay(100.0f);
    };
    task = wait();
  }
  EXPECT_TRUE(unwound);
  EXPECT_TRUE(task.IsCanceled());
}

// Shaped like the engine's scene load: a done flag behind a call, an event with an argument.
class FakeLoad {
 public:
  bool isDone() const { return done_; }
  Event<FakeLoad&>& completed() { return completed_; }
  void Finish() {
    done_ = true;
    completed_.Invoke(*this);
  }

 private:
  bool done_ = false;
  Event<FakeLoad&> completed_;
};

TEST_F(Waits, EngineOperationResumesInsideItsCompletion) {
  auto load = std::make_shared<FakeLoad>();
  std::weak_ptr<FakeLoad> watch = load;
  bool loaded = false;
  auto run = [&](std::shared_ptr<FakeLoad> op) -> Task<> {
    FakeLoad& done = co_await Await(std::move(op));
    loaded = done.isDone();
  };
  Task<> task = run(load);
  FakeLoad* raw = load.get();
  load.reset();  // the wait keeps the operation
  host.Run(3, 0.1f);
  EXPECT_FALSE(loaded);
  raw->Finish();
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(watch.expired());

  // Already done: continues at once; a cancelled lifetime does not continue at all.
  FakeLoad finished;
  finished.Finish();
  CancellationSource lifetime;
  auto awaitKept = [&](CancellationToken token) -> Task<> { co_await Await(finished, token); };
  EXPECT_TRUE(awaitKept({}).IsCompletedSuccessfully());
  lifetime.Cancel();
  EXPECT_TRUE(awaitKept(lifetime.Token()).IsCanceled());
}

TEST_F(Waits, WorkerThreadHandsItsResultBackToTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id workerThread;
  std::thread::id resumedOn;
  auto unzip = [&]() -> Task<int> {
    const int files = co_await RunOnWorkerThread([&] {
      workerThread = std::this_thread::get_id();
      return 12;
    });
    resumedOn = std::this_thread::get_id();
    co_return files;
  };
  Task<int> task = unzip();
  host.Get<detail::WorkerThread>().WaitIdle();
  EXPECT_FALSE(task.IsDone());  // the result waits in the main-thread queue
  host.Step(0.1f);
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.GetResult(), 12);
  EXPECT_NE(workerThread, mainThread);
  EXPECT_EQ(resumedOn, mainThread);
}

}  // namespace
}  // namespace zorrel::async
