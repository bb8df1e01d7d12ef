/*
 * Drives coroutine tasks by hand through CompletionSource objects, with no frame loop: a coroutine
 * runs until it awaits an unfinished source and continues inside the call that completes it. The
 * tests follow values, exceptions and cancellation from a source through its awaiters, and
 * LogCapture shows which failures nobody observed. The WhenAll tests finish their sources out of
 * order to separate the order of completion from the order of results.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::async {
namespace {

using engine::LogCapture;
using engine::LogType;

// Has no handler of its own, so an exception or cancellation from the source ends this task the
// same way. The source is held by reference, not copied.
Task<int> Twice(CompletionSource<int>& source) {
  co_return 2 * co_await source;
}

TEST(Task, RunsSynchronouslyUntilItsFirstRealWait) {
  std::vector<std::string> steps;
  CompletionSource<int> source;
  auto inner = [&]() -> Task<int> {
    steps.push_back("inner");
    co_return 1;
  };
  // Both lambdas are kept in locals because the captures live in the closure, not in the coroutine
  // frame, and the closure must outlast the wait on source.
  auto outer = [&]() -> Task<int> {
    const int a = co_await inner();  // finished already: no break here
    steps.push_back("after inner");
    const int b = co_await source;
    steps.push_back("after source");
    co_return a + b;
  };
  Task<int> task = outer();
  EXPECT_EQ(steps, (std::vector<std::string>{"inner", "after inner"}));
  EXPECT_FALSE(task.IsDone());
  source.TrySetResult(41);
  // Resumed inside the call that set the result.
  EXPECT_EQ(steps.back(), "after source");
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  // 1 from inner plus 41 from the source.
  EXPECT_EQ(task.GetResult(), 42);
}

TEST(Task, FailureReachesTheAwaiter) {
  CompletionSource<int> source;
  std::string caught;
  auto outer = [&]() -> Task<> {
    try {
      co_await Twice(source);
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  Task<> task = outer();
  source.TrySetException(std::make_exception_ptr(std::runtime_error("no stock")));
  EXPECT_EQ(caught, "no stock");
  // The exception was caught inside the coroutine, so the outer task itself ends normally.
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST(Task, ForgottenFailureIsLoggedButCancellationIsNot) {
  LogCapture log;
  CompletionSource<int> failing;
  CompletionSource<int> canceled;
  Twice(failing).Forget();
  Twice(canceled).Forget();
  {
    Task<int> dropped = Twice(failing);  // dropped before it ends: same as forgotten
  }
  failing.TrySetException(std::make_exception_ptr(std::runtime_error("save failed")));
  canceled.TrySetCanceled();
  // Two failures: the forgotten task and the dropped one. The cancelled task adds nothing.
  EXPECT_EQ(log.Count(LogType::Exception), 2);
  EXPECT_TRUE(log.Contains(LogType::Exception, "save failed"));

  // A finished task dropped without anyone looking at its failure is reported too.
  log.Clear();
  { Task<int> unobserved = Twice(failing); }
  EXPECT_TRUE(log.Contains(LogType::Exception, "save failed"));
}

TEST(CompletionSource, ResumesEveryAwaiterInOrderAndLateAwaitersAtOnce) {
  CompletionSource<std::string> source;
  std::vector<std::string> seen;
  auto waiter = [&](std::string name) -> Task<> {
    const std::string value = co_await source;
    seen.push_back(name + ":" + value);
  };
  Task<> a = waiter("a");
  Task<> b = waiter("b");
  EXPECT_TRUE(source.TrySetResult("ready"));
  // The first result stands: a second attempt returns false, and the late waiter c still sees
  // "ready".
  EXPECT_FALSE(source.TrySetResult("again"));
  Task<> c = waiter("c");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:ready", "b:ready", "c:ready"}));
  EXPECT_EQ(source.Status(), CompletionStatus::Succeeded);
}

TEST(CompletionSource, CancelOrDroppingTheSourceCancelsItsAwaiters) {
  auto drop = std::make_unique<CompletionSource<>>();
  CompletionSource<> cancel;
  // The source is passed as a parameter because this closure is a temporary: a captured reference
  // would be gone by the time the coroutine resumes, while parameters are kept in its frame.
  Task<> byDrop = [](CompletionSource<>& s) -> Task<> { co_await s; }(*drop);
  Task<> byCancel = cancel.AsTask();
  cancel.TrySetCanceled();
  // Destroying a source that still has an awaiter ends that awaiter as cancelled, so it does not
  // hang.
  drop.reset();
  EXPECT_TRUE(byDrop.IsCanceled());
  EXPECT_TRUE(byCancel.IsCanceled());
}

TEST(CompletionSource, WaitStopsWhenItsTokenIsCancelledFirst) {
  CompletionSource<int> source;
  CancellationSource lifetime;
  bool after = false;
  auto wait = [&]() -> Task<> {
    co_await source.Wait(lifetime.Token());
    after = true;
  };
  Task<> task = wait();
  lifetime.Cancel();
  EXPECT_TRUE(task.IsCanceled());
  source.TrySetResult(1);  // the awaiter is gone: nothing runs
  EXPECT_FALSE(after);
}

TEST(WhenAll, GivesResultsInTheOrderOfTheTasks) {
  CompletionSource<int> first;
  CompletionSource<int> second;
  std::vector<Task<int>> tasks;
  tasks.push_back(first.AsTask());
  tasks.push_back(second.AsTask());
  tasks.push_back(FromResult(3));
  Task<std::vector<int>> all = WhenAll(std::move(tasks));
  // The second source finishes first, yet its value must come out in second place.
  second.TrySetResult(2);
  EXPECT_FALSE(all.IsDone());
  first.TrySetResult(1);
  ASSERT_TRUE(all.IsDone());
  EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 2, 3}));

  CompletionSource<> unit;
  auto mixed = WhenAll(FromResult(std::string("a")), unit.AsTask(), FromResult(7));
  unit.TrySetResult();
  // The task without a value still takes a place in the tuple, so three names are needed to unpack
  // it.
  auto [text, mark, number] = mixed.GetResult();
  EXPECT_EQ(text, "a");
  EXPECT_EQ(number, 7);
}

TEST(WhenAll, FaultedTaskFailsItOnceAllHaveFinished) {
  LogCapture log;
  CompletionSource<> slow;
  CompletionSource<> broken;
  CompletionSource<> alsoBroken;
  std::vector<Task<>> tasks;
  tasks.push_back(slow.AsTask());
  tasks.push_back(broken.AsTask());
  tasks.push_back(alsoBroken.AsTask());
  Task<> all = WhenAll(std::move(tasks));
  // One fault is not enough to end the whole: it stays pending until slow, the first in the list,
  // has finished too.
  broken.TrySetException(std::make_exception_ptr(std::runtime_error("table missing")));
  alsoBroken.TrySetException(std::make_exception_ptr(std::runtime_error("second fault")));
  EXPECT_FALSE(all.IsDone());
  slow.TrySetResult();
  ASSERT_TRUE(all.IsFaulted());
  EXPECT_THROW(
      {
        try {
          all.GetResult();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "table missing");
          // Thrown again so that EXPECT_THROW can check the type after the message was compared.
          throw;
        }
      },
      std::runtime_error);
  // Only one exception can be rethrown from GetResult, so the other is reported through the log.
  EXPECT_TRUE(log.Contains(LogType::Exception, "second fault"));
}

}  // namespace
}  // namespace zorrel::async
