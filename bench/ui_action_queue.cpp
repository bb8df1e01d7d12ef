// 10,000 queued callbacks over 10 screens, each waiting for the one queued before it on its
// screen, run as the screen on top changes from one to the next (a frame after each change),
// against the same callbacks run through a std::deque (the floor); and the heap allocations of a
// frame of an idle queue.
#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "bench/engine_allocations.h"

#include "platform/engine/Host.h"
#include "screens/queue/BaseQueueAction.h"
#include "screens/queue/GameQueueActionServices.h"
#include "tests/support/StubScreenManager.h"

namespace {

using zorrel::engine::FakeClock;
using zorrel::engine::Host;
namespace screens = zorrel::screens;

// The queue benchmark and its floor add up the same numbers, 0 to 9999, so both do equal work
// inside their callbacks and differ in how those are stored and released. The queue learns which
// screen is on top from the reactive property in Screens, which the benchmark sets by hand before
// stepping the host. World owns the screens and the prebuilt action names, so neither is created
// during timing. The idle benchmark instead leaves one action waiting and counts what a step
// allocates.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kActions = 10000;
constexpr int kScreens = 10;

// A screen that is only a ScreenId, for the queue to follow.
class NamedScreen final : public screens::IScreenPresenter {
 public:
  explicit NamedScreen(std::string id) : id_(std::move(id)) {}
  const std::string& ScreenId() const override { return id_; }
  bool IsClosePrevious() const override { return false; }
  screens::ScreenStatus ScreenStatus() const override { return screens::ScreenStatus::Opened; }
  void SetViewParent(zorrel::engine::Transform*) override {}
  zorrel::engine::Transform* GetViewParent() const override { return nullptr; }
  zorrel::engine::Transform* CurrentTransform() const override { return nullptr; }
  // The view tasks finish without waiting on anything, so this screen adds no delay of its own.
  zorrel::async::Task<> BindData() override { co_return; }
  zorrel::async::Task<> OpenViewAsync() override { co_return; }
  zorrel::async::Task<> CloseViewAsync() override { co_return; }
  void CloseView() override {}
  void HideView() override {}
  void DestroyView() override {}
  void OnOverlap() override {}
  int ViewSiblingIndex() const override { return 0; }
  void SetViewSiblingIndex(int) override {}
  void Initialize() override {}
  void Dispose() override {}
  zorrel::CancellationToken Lifetime() const override { return lifetime_.Token(); }
  void SetView(screens::IUIView&) override {}

 private:
  std::string id_;
  zorrel::CancellationSource lifetime_;
};

class Screens final : public zorrel::testing::StubScreenManager {
 public:
  const zorrel::rx::ReactiveProperty<screens::IScreenPresenter*>& CurrentActiveScreen()
      const override {
    return top;
  }
  // Public so that a benchmark can change the top screen directly; it starts at null, meaning no
  // screen is open.
  zorrel::rx::ReactiveProperty<screens::IScreenPresenter*> top{nullptr};
};

struct World {
  FakeClock clock;
  Host host{{.clock = &clock}};
  Screens screens;
  std::vector<std::unique_ptr<NamedScreen>> named;
  std::vector<std::string> ids;
  World() {
    for (int s = 0; s < kScreens; ++s)
      named.push_back(std::make_unique<NamedScreen>("Game/Screen" + std::to_string(s) + "View"));
    for (int i = 0; i < kActions; ++i)
      ids.push_back("Action" + std::to_string(i));
  }
};

void BM_UIActionQueueDequeFloor(benchmark::State& state) {
  World world;
  long sum = 0;
  for (auto _ : state) {
    // Built inside the timed loop, as the queue is in BM_UIActionQueue, so construction and
    // destruction count in both.
    std::deque<std::function<void()>> queue;
    for (int i = 0; i < kActions; ++i)
      queue.push_back([&sum, i] { sum += i; });
    while (!queue.empty()) {
      // The callback is moved out before pop_front destroys its slot, so it is still alive when
      // called.
      std::function<void()> next = std::move(queue.front());
      queue.pop_front();
      next();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kActions);
}

void BM_UIActionQueue(benchmark::State& state) {
  World world;
  long sum = 0;
  for (auto _ : state) {
    screens::GameQueueActionServices queue(world.screens);
    for (int i = 0; i < kActions; ++i) {
      const int screen = i % kScreens;
      auto action = std::make_shared<screens::BaseQueueAction>(
          world.ids[static_cast<std::size_t>(i)], world.named[screen]->ScreenId());
      // Action 23 belongs to screen 3 and waits for Action13, which waits for Action3. The first
      // ten have no predecessor, and without this test i - kScreens would be negative and wrap to
      // a huge index. The result is ten chains of 1000 actions.
      if (i >= kScreens)
        action->SetDependActions({world.ids[static_cast<std::size_t>(i - kScreens)]});
      // Completing the action inside its own start callback is what satisfies the dependency of
      // the next one in the chain.
      action->OnStart()
          .Subscribe([&sum, i](screens::IGameQueueAction& started) {
            sum += i;
            started.Complete();
          })
          .Release();
      queue.Append(std::move(action));
    }
    for (const auto& screen : world.named) {
      world.screens.top.SetValue(screen.get());
      world.host.Step(kFrame);  // the pass after a screen change runs at the end of the frame
    }
    // Each iteration then begins with no screen on top, like the first. It also leaves no pointer
    // to a NamedScreen in the property when World destroys the screens, which happens before
    // Screens itself goes.
    world.screens.top.SetValue(nullptr);
    benchmark::DoNotOptimize(sum);
  }
  // Gives a rate in callbacks: 3 iterations count as 30000 items, comparable with the floor.
  state.SetItemsProcessed(state.iterations() * kActions);
}

void BM_UIActionQueueIdleFrame(benchmark::State& state) {
  World world;
  screens::GameQueueActionServices queue(world.screens);
  // No screen in World has this id and the top screen stays null, so the action remains queued and
  // the measured frames are those of a queue that holds work it cannot start.
  auto waiting = std::make_shared<screens::BaseQueueAction>("Waiting", "Game/ElsewhereView");
  queue.Append(waiting);
  for (int i = 0; i < 10; ++i)
    world.host.Step(kFrame);
  long allocations = 0;
  for (auto _ : state) {
    const long before = zorrel::bench::Allocations();
    world.host.Step(kFrame);
    allocations += zorrel::bench::Allocations() - before;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_UIActionQueueDequeFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UIActionQueue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UIActionQueueIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
