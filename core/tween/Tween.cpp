/*
 * Runs the tweens of a Host in three separate loops, driven by its FixedUpdate, Update and
 * LateUpdate hooks. Register puts a case into the next slot of its loop; RunPass advances it,
 * completes it and has it queued for removal. Killing only marks a case: its slot is emptied at
 * the end of a pass, and Reorganize closes the hole before the next pass or registration. The
 * slots own the cases, so the raw pointers used during a pass depend on them. Static calls reach
 * the engine through Instance, which attaches it to the Host on first use.
 */
#include "core/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "core/tween/TweenCaseCollection.h"
#include "core/tween/TweenExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::core {
namespace {

// The engine of the current Host, remembered so that static calls skip the service lookup.
engine::Host* g_cachedHost = nullptr;
// Read only while g_cachedHost matches the current Host, so the two are set and cleared together.
Tween* g_cachedTween = nullptr;

// Duration for waits that end on a condition or a frame number instead of elapsed time.
constexpr float kForever = std::numeric_limits<float>::max();

// Indexed by the TweenType value, so the order must match that of loops_.
constexpr std::string_view kLoopNames[] = {"update", "fixed", "late"};

}  // namespace

// Holds the step functions behind a shared pointer. Subscriptions keep only a weak reference to
// it, so one that outlives the engine does not keep this alive.
struct Tween::Routines final : SubscriptionSource {
  struct Entry {
    std::uint64_t id;
    Routine step;
  };
  std::vector<Entry> entries;
  std::uint64_t nextId = 0;
  // Above zero while RunRoutines walks the entries; Compact erases nothing until it is back at
  // zero.
  int depth = 0;
  bool dirty = false;

  // Empties the step instead of erasing the entry, because a routine may unsubscribe itself or
  // another one during the walk, and erasing would shift the indices under it.
  void Unsubscribe(std::uint64_t id) override {
    for (auto& entry : entries) {
      if (entry.id == id) {
        entry.step = nullptr;
        dirty = true;
      }
    }
    Compact();
  }
  void Compact() {
    if (depth > 0 || !dirty)
      return;
    std::erase_if(entries, [](const Entry& e) { return !e.step; });
    dirty = false;
  }
};

// The loops start out filled with empty slots; Register fills them from index 0 and grows a loop
// only when it is full.
Tween::Tween() : routines_(std::make_shared<Routines>()) {
  loops_[0].tweens.resize(DefaultUpdateCapacity);
  loops_[1].tweens.resize(DefaultFixedCapacity);
  loops_[2].tweens.resize(DefaultLateCapacity);
}

Tween::~Tween() {
  // A later Host could be created at the same address and match the cached one, which would make
  // Instance return a destroyed engine.
  if (g_cachedTween == this) {
    g_cachedTween = nullptr;
    g_cachedHost = nullptr;
  }
  // The hooks capture `this`, so they go before the rest is taken apart.
  hooks_.clear();
  // Callers may still hold cases; they become inert and no longer point back here.
  for (auto& loop : loops_) {
    for (auto& slot : loop.tweens) {
      if (slot != nullptr) {
        slot->engine_ = nullptr;
        slot->activeId = -1;
      }
    }
  }
}

Tween& Tween::Instance() {
  engine::Host& host = engine::Host::Current();
  if (&host == g_cachedHost)
    return *g_cachedTween;
  Tween& tween = host.Get<Tween>();
  // Attaching twice would add a second set of hooks and advance each loop twice per frame.
  if (tween.host_ == nullptr)
    tween.Attach(host);
  g_cachedHost = &host;
  g_cachedTween = &tween;
  return tween;
}

void Tween::Attach(engine::Host& host) {
  host_ = &host;
  hooks_.push_back(host.AddHook(engine::FramePhase::FixedUpdate, [this] {
    const auto& t = host_->time();
    const float step = t.fixedDeltaTime;
    // A fixed step is given in scaled time, so the unscaled delta is derived from it: a step of
    // 0.02 at a time scale of 0.5 lasts 0.04 real seconds. At scale 0 the division is avoided and
    // the step is used as it is.
    RunPass(TweenType::FixedStep, step, t.timeScale > 0 ? step / t.timeScale : step, t.timeScale);
  }));
  hooks_.push_back(host.AddHook(engine::FramePhase::Update, [this] {
    const auto& t = host_->time();
    RunPass(TweenType::PerFrame, t.deltaTime, t.unscaledDeltaTime, t.timeScale);
    // Routines step after this frame's Update tweens, so they see the values those tweens have
    // just set.
    RunRoutines();
  }));
  hooks_.push_back(host.AddHook(engine::FramePhase::LateUpdate, [this] {
    const auto& t = host_->time();
    RunPass(TweenType::LateFrame, t.deltaTime, t.unscaledDeltaTime, t.timeScale);
  }));
}

void Tween::Init(int tweensUpdateCount, int tweensFixedUpdateCount, int tweensLateUpdateCount,
                 bool systemLogs) {
  Tween& tween = Instance();
  const int capacities[] = {tweensUpdateCount, tweensFixedUpdateCount, tweensLateUpdateCount};
  for (std::size_t i = 0; i < tween.loops_.size(); ++i) {
    Loop& loop = tween.loops_[i];
    // Never below what is registered, so re-initialising loses no running tween.
    const int capacity = std::max({capacities[i], loop.maxActiveLookupID + 1, 0});
    // With 9 as the highest used slot, a request for 4 still leaves 10 slots. An empty loop may
    // shrink to 0, since Register grows a full loop before it writes.
    loop.tweens.resize(static_cast<std::size_t>(capacity));
    loop.killing.reserve(static_cast<std::size_t>(capacity));
  }
  tween.systemLogs_ = systemLogs;
}

// Returns null for a value outside the three loops; callers then skip their work.
Tween::Loop* Tween::LoopOf(TweenType tweenType) {
  const auto index = static_cast<std::int32_t>(tweenType);
  if (index < 0 || index >= static_cast<std::int32_t>(loops_.size()))
    return nullptr;
  return &loops_[static_cast<std::size_t>(index)];
}

// Includes cases already marked as killed, because the count drops only when their slot is
// emptied.
int Tween::TweensCount(TweenType tweenType) {
  Loop* loop = Instance().LoopOf(tweenType);
  return loop != nullptr ? loop->count : 0;
}

void Tween::AddTween(const TweenCasePtr& tweenCase, TweenType tweenType) {
  if (tweenCase == nullptr)
    return;
  Instance().Register(tweenCase, tweenType);
}

void Tween::Register(const TweenCasePtr& tweenCase, TweenType tweenType) {
  TweenCase& c = *tweenCase;
  // Starting a case that is already running would give it a second slot that is never freed.
  if (c.engine_ != nullptr)
    return;
  if (Loop* loop = LoopOf(tweenType)) {
    // The count equals the size only when there are no holes, so a loop with gaps is compacted
    // below instead of being enlarged.
    if (loop->count == static_cast<int>(loop->tweens.size())) {
      loop->tweens.resize(loop->tweens.size() + GrowthStep);
      engine::Debug::LogWarning(
          fmt::format("[Tween]: The amount of the tweens ({0}) was adjusted. Current size - {1}. "
                      "Change the default amount to prevent performance leak!",
                      kLoopNames[static_cast<std::size_t>(tweenType)], loop->tweens.size()));
    }
    // The new case goes to index `count`, which is free only in a compact loop. With slots 0, 1
    // and 3 in use the count is 3, and writing there would drop a live case; after compaction that
    // case sits in slot 2.
    if (loop->requiresReorganization)
      Reorganize(*loop);
    c.isActive = true;
    c.isKilling = false;
    c.engine_ = this;
    c.loopIndex_ = static_cast<int>(tweenType);
    loop->maxActiveLookupID = loop->count;
    c.activeId = loop->count;
    loop->tweens[static_cast<std::size_t>(loop->count)] = tweenCase;
    ++loop->count;
    loop->hasActive = true;
  }
  if (isActiveTweenCaseCollectionEnabled_ && activeTweenCaseCollection_ != nullptr) {
    activeTweenCaseCollection_->AddTween(tweenCase);
  }
}

// Only queues the case, so slots do not change while a pass walks them. A case killed between
// passes keeps its slot until the end of its loop's next pass. The queue holds raw pointers and
// relies on the slot to keep the case alive until then.
void Tween::MarkForKilling(TweenCase& tweenCase) {
  loops_[static_cast<std::size_t>(tweenCase.loopIndex_)].killing.push_back(&tweenCase);
}

// Empties the slot of a case but leaves the hole for Reorganize. The slot must still hold this
// very case; otherwise nothing is changed.
void Tween::RemoveActiveTween(Loop& loop, TweenCase& tweenCase) {
  const int id = tweenCase.activeId;
  if (id < 0 || id >= static_cast<int>(loop.tweens.size()) ||
      loop.tweens[static_cast<std::size_t>(id)].get() != &tweenCase) {
    return;
  }
  tweenCase.activeId = -1;
  tweenCase.engine_ = nullptr;
  loop.requiresReorganization = true;
  // Keeps the lowest hole, since compaction starts there and everything before it is already
  // dense.
  if (loop.reorganizeFromID == -1 || loop.reorganizeFromID > id)
    loop.reorganizeFromID = id;
  // The slot was the engine's hold on the case; its callbacks and their captures go with it.
  TweenCasePtr removed = std::move(loop.tweens[static_cast<std::size_t>(id)]);
  // The bookkeeping is finished before the callbacks are destroyed, because releasing their
  // captures can run code that starts or kills other tweens.
  --loop.count;
  loop.hasActive = loop.count > 0;
  removed->onCompleteCallback = nullptr;
  removed->onKillCallback = nullptr;
}

// Closes the holes in one walk, keeping the order of the cases and updating each activeId. With A,
// empty, C, empty, E and the first hole at 1, C moves from 2 to 1 and E from 4 to 2, leaving 2 as
// the highest used slot.
void Tween::Reorganize(Loop& loop) {
  if (loop.count <= 0) {
    loop.reorganizeFromID = -1;
    loop.maxActiveLookupID = -1;
    loop.requiresReorganization = false;
    return;
  }
  // The lowest hole is also the last used slot, so there is nothing behind it to move.
  if (loop.reorganizeFromID == loop.maxActiveLookupID) {
    --loop.maxActiveLookupID;
    loop.reorganizeFromID = -1;
    loop.requiresReorganization = false;
    return;
  }
  const int from = loop.reorganizeFromID;
  const int oldMax = loop.maxActiveLookupID;
  int holes = 1;
  // This stays the result when no live case follows the first hole.
  loop.maxActiveLookupID = from - 1;
  for (int i = from + 1; i <= oldMax; ++i) {
    auto& slot = loop.tweens[static_cast<std::size_t>(i)];
    if (slot == nullptr) {
      ++holes;
      continue;
    }
    const int to = i - holes;
    slot->activeId = to;
    loop.maxActiveLookupID = to;
    // Moving the pointer leaves the source slot empty, so no separate clearing is needed.
    loop.tweens[static_cast<std::size_t>(to)] = std::move(slot);
  }
  loop.reorganizeFromID = -1;
  loop.requiresReorganization = false;
}

void Tween::RunPass(TweenType tweenType, float scaledDelta, float unscaledDelta, float timeScale) {
  Loop& loop = loops_[static_cast<std::size_t>(tweenType)];
  // Counted even when the loop is idle, because next-frame waits compare against this number.
  ++loop.framesCount;
  if (!loop.hasActive)
    return;
  if (loop.requiresReorganization)
    Reorganize(loop);

  // Marks a pass as running, and unmarks it on an exception too. While the depth is above zero,
  // DestroyObject parks the cases it drops in dropped_, so `c` stays valid after a callback that
  // cleared the engine. They are released when the outermost pass ends.
  struct PassScope {
    Tween& tween;
    explicit PassScope(Tween& t) : tween(t) { ++tween.passDepth_; }
    ~PassScope() {
      if (--tween.passDepth_ == 0)
        tween.dropped_.clear();
    }
  } scope(*this);

  const bool frozen = timeScale == 0;
  // The count is read again on every turn: tweens started by a callback run in this pass too.
  for (int i = 0; i < loop.count; ++i) {
    // Looked up through the vector on each turn, since a callback that starts a tween may
    // reallocate it. The case itself does not move.
    TweenCase* c = loop.tweens[static_cast<std::size_t>(i)].get();
    if (c == nullptr)
      continue;
    // Checked before the pause and frozen-time tests, so a case whose target is gone is removed
    // even while it is paused.
    if (!c->Validate() || c->lifetime_.IsCancelled()) {
      c->MarkKilled();
      continue;
    }
    if (!c->isActive || c->isPaused)
      continue;
    if (frozen && !c->isUnscaled)
      continue;
    const float dt = c->isUnscaled ? unscaledDelta : scaledDelta;
    // With a delay of 0.05 and steps of 0.02, three passes bring currentDelay to 0.06 and the
    // fourth is the first to move the tween.
    if (c->delay > 0 && c->delay > c->currentDelay) {
      // The pass in which the delay runs out does not move the tween; the overshoot is dropped.
      c->currentDelay += dt;
    } else {
      c->NextState(dt);
      c->Invoke(dt);
    }
    if (c->isCompleted && c->isActive) {
      c->DefaultComplete();
      if (c->isActive && c->onCompleteCallback) {
        // Moved to a local so that the function being run is not destroyed if the callback clears
        // the engine, which resets the member.
        TweenCallback callback = std::move(c->onCompleteCallback);
        c->onCompleteCallback = nullptr;
        callback();
      }
      c->MarkKilled();
    }
  }

  // Last killed first; a removal that kills another case (from a destructor) is handled too.
  while (!loop.killing.empty()) {
    TweenCase* c = loop.killing.back();
    // Popped before the removal, which may itself push another case onto the queue.
    loop.killing.pop_back();
    RemoveActiveTween(loop, *c);
  }
}

TweenCasePtr Tween::DelayedCall(float delay, TweenCallback callback, bool unscaledTime,
                                TweenType tweenType) {
  // Without a delay the callback runs before this returns, and the result is null, so callers must
  // check it before using the case.
  if (delay <= 0) {
    if (callback)
      callback();
    return nullptr;
  }
  auto c = TweenCase::Make<TweenCaseDefault>();
  // The wait is the duration of an otherwise empty tween, and the callback fires on its
  // completion.
  c->onCompleteCallback = std::move(callback);
  return TweenExtensions::Start(std::move(c), {delay, 0, unscaledTime, tweenType});
}

std::shared_ptr<TweenCaseFloat> Tween::DoFloat(float startValue, float resultValue, float time,
                                               TweenCaseFloat::TweenFloatCallback callback,
                                               float delay, bool unscaledTime,
                                               TweenType tweenType) {
  auto c = TweenCase::Make<TweenCaseFloat>(startValue, resultValue, std::move(callback));
  TweenExtensions::Start(c, {time, delay, unscaledTime, tweenType});
  return c;
}

std::shared_ptr<TweenCaseColor> Tween::DoColor(TweenColor startValue, TweenColor resultValue,
                                               float time,
                                               TweenCaseColor::TweenColorCallback callback,
                                               bool unscaledTime, TweenType tweenType) {
  auto c = TweenCase::Make<TweenCaseColor>(startValue, resultValue, std::move(callback));
  TweenExtensions::Start(c, {time, 0, unscaledTime, tweenType});
  return c;
}

std::shared_ptr<TweenCaseCondition> Tween::DoWaitForCondition(
    TweenCaseCondition::TweenConditionCallback callback, bool unscaledTime, TweenType tweenType) {
  auto c = TweenCase::Make<TweenCaseCondition>(std::move(callback));
  TweenExtensions::Start(c, {kForever, 0, unscaledTime, tweenType});
  return c;
}

std::shared_ptr<TweenCaseNextFrame> Tween::NextFrame(TweenCallback callback, int framesOffset,
                                                     bool unscaledTime, TweenType updateMethod) {
  std::shared_ptr<TweenCaseNextFrame> c;
  // The case type chooses which loop's frame counter is read; it has to be the counter of the loop
  // the case runs in.
  switch (updateMethod) {
    case TweenType::FixedStep:
      c = TweenCase::Make<TweenCaseFixedUpdateNextFrame>(std::move(callback), framesOffset);
      break;
    case TweenType::LateFrame:
      c = TweenCase::Make<TweenCaseLateUpdateNextFrame>(std::move(callback), framesOffset);
      break;
    default:
      c = TweenCase::Make<TweenCaseUpdateNextFrame>(std::move(callback), framesOffset);
      break;
  }
  TweenExtensions::Start(c, {kForever, 0, unscaledTime, updateMethod});
  return c;
}

template <class F>
void Tween::ForEachRegistered(Loop& loop, F&& f) {
  // Goes up to the highest used slot, not the count, because holes remain between passes: with
  // slots 0 and 2 in use the count is 2, and slot 2 would be missed.
  for (int i = 0; i <= loop.maxActiveLookupID && i < static_cast<int>(loop.tweens.size()); ++i) {
    if (TweenCase* c = loop.tweens[static_cast<std::size_t>(i)].get())
      f(*c);
  }
}

// Affects only the cases registered now; a tween started later in this loop is not paused by it.
void Tween::Pause(TweenType tweenType) {
  Tween& tween = Instance();
  if (Loop* loop = tween.LoopOf(tweenType)) {
    tween.ForEachRegistered(*loop, [](TweenCase& c) { c.isPaused = true; });
  }
}

// Also resumes cases that were paused one by one, since both ways set the same flag.
void Tween::Resume(TweenType tweenType) {
  Tween& tween = Instance();
  if (Loop* loop = tween.LoopOf(tweenType)) {
    tween.ForEachRegistered(*loop, [](TweenCase& c) { c.isPaused = false; });
  }
}

void Tween::PauseAll() {
  Pause(TweenType::PerFrame);
  Pause(TweenType::FixedStep);
  Pause(TweenType::LateFrame);
}

void Tween::ResumeAll() {
  Resume(TweenType::PerFrame);
  Resume(TweenType::FixedStep);
  Resume(TweenType::LateFrame);
}

// Marks the cases; their slots are freed at the end of a pass of this loop.
void Tween::Remove(TweenType tweenType) {
  Tween& tween = Instance();
  if (Loop* loop = tween.LoopOf(tweenType)) {
    tween.ForEachRegistered(*loop, [](TweenCase& c) { c.MarkKilled(); });
  }
}

void Tween::RemoveAll() {
  Remove(TweenType::PerFrame);
  Remove(TweenType::FixedStep);
  Remove(TweenType::LateFrame);
}

// Cases registered from here on are also recorded in the returned collection. Calls do not nest: a
// second begin replaces the first collection, and one end stops the recording.
std::shared_ptr<TweenCaseCollection> Tween::BeginTweenCaseCollection() {
  Tween& tween = Instance();
  tween.activeTweenCaseCollection_ = std::make_shared<TweenCaseCollection>();
  tween.isActiveTweenCaseCollectionEnabled_ = true;
  return tween.activeTweenCaseCollection_;
}

void Tween::EndTweenCaseCollection() {
  Tween& tween = Instance();
  tween.activeTweenCaseCollection_ = nullptr;
  tween.isActiveTweenCaseCollectionEnabled_ = false;
}

Subscription Tween::StartRoutine(Routine routine) {
  // The first step runs at once. A routine that finishes in it is never stored and yields an empty
  // subscription.
  if (!routine || !routine())
    return {};
  Tween& tween = Instance();
  const std::uint64_t id = ++tween.routines_->nextId;
  tween.routines_->entries.push_back({id, std::move(routine)});
  return Subscription(std::weak_ptr<SubscriptionSource>(tween.routines_), id);
}

void Tween::RunRoutines() {
  // This copy keeps the entries alive should a step destroy the engine.
  auto routines = routines_;
  // Fixed up front, so a routine started by a step, which has already run once, gets its next step
  // in the next frame.
  const std::size_t count = routines->entries.size();
  ++routines->depth;
  for (std::size_t i = 0; i < count && i < routines->entries.size(); ++i) {
    auto& entry = routines->entries[i];
    if (!entry.step)
      continue;
    Routine step = entry.step;  // the step may stop itself
    if (!step()) {
      // Indexed again because the step may have started a routine and reallocated the entries,
      // leaving `entry` dangling.
      routines->entries[i].step = nullptr;
      routines->dirty = true;
    }
  }
  --routines->depth;
  routines->Compact();
}

// Drops the routines and tweens without calling their completion callbacks, and leaves the engine
// attached and ready for new ones.
void Tween::DestroyObject() {
  Tween& tween = Instance();
  for (auto& entry : tween.routines_->entries)
    entry.step = nullptr;
  tween.routines_->dirty = true;
  tween.routines_->Compact();
  // Takes over ownership from the slots, so that no case is destroyed while the loops are half
  // reset.
  std::vector<TweenCasePtr> dropped;
  for (auto& loop : tween.loops_) {
    // Every slot, not only those below the count: a pass may not have compacted the loop yet.
    for (auto& slot : loop.tweens) {
      if (slot != nullptr)
        dropped.push_back(std::move(slot));
      slot = nullptr;
    }
    loop.count = 0;
    loop.hasActive = false;
    loop.requiresReorganization = false;
    loop.reorganizeFromID = -1;
    loop.maxActiveLookupID = -1;
    // The queue's raw pointers refer to cases that are about to be released.
    loop.killing.clear();
  }
  // The engine is consistent again before any callback's captures go (a coroutine awaiting a
  // dropped tween resumes from there).
  for (auto& c : dropped) {
    c->engine_ = nullptr;
    c->activeId = -1;
    c->isActive = false;
    c->onCompleteCallback = nullptr;
  }
  if (tween.passDepth_ > 0) {
    // The running pass may still be working on one of them.
    tween.dropped_.insert(tween.dropped_.end(), std::make_move_iterator(dropped.begin()),
                          std::make_move_iterator(dropped.end()));
  }
}

int TweenCaseUpdateNextFrame::FramesCount() const {
  return Tween::UpdateFramesCount();
}
int TweenCaseFixedUpdateNextFrame::FramesCount() const {
  return Tween::FixedUpdateFramesCount();
}
int TweenCaseLateUpdateNextFrame::FramesCount() const {
  return Tween::LateUpdateFramesCount();
}

TweenCasePtr TweenCaseNextFrame::StartTween() {
  // Set before the base call starts the case. RunPass raises the counter before it visits the
  // tweens, so with a counter of 10 and an offset of 1 the target of 11 is not reached in the
  // current pass, even when started from a callback, but in the next one.
  resultFrame = FramesCount() + framesOffset;
  return TweenCase::StartTween();
}

}  // namespace zorrel::core
