/*
 * Drives a run frame by frame: Step advances the time state, then alternates the object world's
 * own passes with the hooks attached to each phase, and ends by activating pending scenes.
 * Construction makes the new Host current and destruction puts the previous one back, so nested
 * Hosts must end in reverse order of creation. Work from other threads enters through Post, whose
 * queue is the one piece of state here guarded by a mutex.
 */
#include "platform/engine/Host.h"

#include "platform/engine/ObjectWorld.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace zorrel::engine {
namespace {
Host* g_current = nullptr;
}

struct Host::Hooks final : SubscriptionSource {
  // Held shared, so a run needs no copy of a hook that removes itself.
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<const std::function<void()>> fn;
  };
  std::array<std::vector<Entry>, 5> phases;
  std::uint64_t nextId = 0;
  // Counts the RunHooks calls in progress. While it is above zero, removed entries are only
  // emptied and stay in their vectors, so the indices of a running loop remain valid.
  int depth = 0;
  bool dirty = false;

  void Unsubscribe(std::uint64_t id) override {
    // Destroyed last: its captures may remove more hooks.
    std::shared_ptr<const std::function<void()>> dead;
    for (auto& phase : phases) {
      for (auto& entry : phase) {
        if (entry.id == id) {
          dead = std::move(entry.fn);
          dirty = true;
        }
      }
    }
    if (depth == 0)
      Compact();
  }
  void Compact() {
    if (!dirty)
      return;
    // The entries erased here were emptied earlier, so no hook's captures are destroyed while a
    // vector is shifting its elements.
    for (auto& phase : phases)
      std::erase_if(phase, [](const Entry& e) { return !e.fn; });
    dirty = false;
  }
};

Host::Host(HostOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      hooks_(std::make_shared<Hooks>()),
      previous_(g_current) {
  if (options_.clock == nullptr) {
    ownedClock_ = std::make_unique<SystemClock>();
    clock_ = ownedClock_.get();
  } else {
    clock_ = options_.clock;
  }
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  time_.realtimeSinceStartup = clock_->RealtimeSinceStartup();
  // Set before the world is built, so code that runs during its construction already finds this
  // Host as the current one.
  g_current = this;
  world_ = std::make_unique<ObjectWorld>();
}

Host::~Host() {
  // Objects go first: their disable and destroy callbacks may still use the run's services.
  g_current = this;
  world_->DestroyAll();
  // Services go in reverse order of creation; each may still reach the Host while it goes.
  while (!services_.empty()) {
    // The entry leaves the list before its service is destroyed, so a destructor that looks
    // services up cannot find itself. A service created meanwhile is appended and destroyed by a
    // later pass of this loop.
    auto instance = std::move(services_.back().instance);
    services_.pop_back();
    instance.reset();
  }
  world_.reset();
  hooks_.reset();
  g_current = previous_;
}

Host& Host::Current() {
  if (g_current == nullptr) {
    std::fputs("zorrel: no Host is running\n", stderr);
    std::abort();
  }
  return *g_current;
}

Host* Host::TryCurrent() {
  return g_current;
}

void Host::Step(float dt) {
  if (dt < 0)
    dt = 0;
  inFrame_ = true;
  TimeState& t = time_;
  t.unscaledDeltaTime = dt;
  t.deltaTime = dt * t.timeScale;
  t.unscaledTime += dt;
  t.time += t.deltaTime;
  t.realtimeSinceStartup = clock_->RealtimeSinceStartup();
  ++t.frameCount;

  RunHooks(FramePhase::Input);
  ObjectWorld& world = *world_;
  world.BeginFrame();

  fixedAccumulator_ += t.deltaTime;
  if (t.fixedDeltaTime > 0) {
    // Turns variable frames into fixed steps and carries the remainder over: from an empty
    // accumulator, a scaled delta of 0.05 with a step of 0.02 runs two steps and leaves about
    // 0.01. The small tolerance lets a sum that rounding left just short of a step still count as
    // one.
    while (fixedAccumulator_ + 1e-9 >= t.fixedDeltaTime) {
      fixedAccumulator_ -= t.fixedDeltaTime;
      t.inFixedStep = true;
      t.fixedTime += t.fixedDeltaTime;
      world.FixedUpdate();
      RunHooks(FramePhase::FixedUpdate);
      t.inFixedStep = false;
    }
  }

  world.Update();
  world.RunInvokes(t.time);
  DrainPosted();
  RunHooks(FramePhase::Update);
  world.LateUpdate();
  RunHooks(FramePhase::LateUpdate);
  world.EndOfFrame(t.time);
  RunHooks(FramePhase::EndOfFrame);
  world.ActivatePendingScenes();
  inFrame_ = false;
}

void Host::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i)
    Step(dt);
}

Subscription Host::AddHook(FramePhase phase, std::function<void()> hook) {
  const std::uint64_t id = ++hooks_->nextId;
  hooks_->phases[static_cast<std::size_t>(phase)].push_back(
      {id, std::make_shared<const std::function<void()>>(std::move(hook))});
  return Subscription(std::weak_ptr<SubscriptionSource>(hooks_), id);
}

void Host::RunHooks(FramePhase phase) {
  auto hooks = hooks_;
  auto& list = hooks->phases[static_cast<std::size_t>(phase)];
  // Taken before the loop, so hooks added by a running hook wait for the next run. Such an
  // addition may reallocate the list, hence the indexing and the held copy of each function.
  const std::size_t count = list.size();
  ++hooks->depth;
  for (std::size_t i = 0; i < count; ++i) {
    if (list[i].fn) {
      const auto fn = list[i].fn;
      (*fn)();
    }
  }
  if (--hooks->depth == 0)
    hooks->Compact();
}

void Host::SetApplicationPause(bool paused) {
  paused_ = paused;
  world_->SendApplicationPause(paused);
}

void Host::SetApplicationFocus(bool focused) {
  focused_ = focused;
  world_->SendApplicationFocus(focused);
}

void Host::Quit() {
  quitRequested_ = true;
  if (quitSent_)
    return;
  // Set before sending, so a quit callback that calls Quit again does not send a second round.
  quitSent_ = true;
  world_->SendApplicationQuit();
}

void Host::Post(std::function<void()> work) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(work));
}

void Host::DrainPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(postedMutex_);
    if (posted_.empty())
      return;
    work.swap(posted_);
  }
  // Runs with the mutex released, so the work may itself call Post; what it posts waits for the
  // next drain.
  for (auto& fn : work)
    fn();
}

}  // namespace zorrel::engine
