// The tween engine: advances every running tween of the game in three loops (every frame, every
// fixed step, every late frame), completes them, calls their callbacks and removes them. It also
// runs the game's delayed calls and next-frame calls. One engine per run: the static calls reach
// the engine of the current Host, so a new Host starts with no tweens.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCases.h"
#include "core/tween/TweenType.h"
#include "platform/engine/Subscription.h"

namespace zorrel::engine {
class Host;
}

namespace zorrel::core {

class TweenCaseCollection;

class Tween {
 public:
  using TweenCallback = core::TweenCallback;
  // A step of a frame-driven routine: called once a frame until it returns false.
  using Routine = std::function<bool()>;

  // The template's capacities, used until Init sets the project's.
  static constexpr int DefaultUpdateCapacity = 300;
  static constexpr int DefaultFixedCapacity = 30;
  static constexpr int DefaultLateCapacity = 0;
  // A full loop grows by this many slots (and says so in the log).
  static constexpr int GrowthStep = 50;

  Tween();
  ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // The engine of the current run, attached to its frame on first use.
  static Tween& Instance();

  // Sets the capacity of the three loops. Tweens already running are kept.
  static void Init(int tweensUpdateCount, int tweensFixedUpdateCount, int tweensLateUpdateCount,
                   bool systemLogs);

  // Calls `callback` after `delay` seconds. A delay of 0 or less calls it at once and returns no
  // case.
  static TweenCasePtr DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false,
                                  TweenType tweenType = TweenType::PerFrame);
  static std::shared_ptr<TweenCaseFloat> DoFloat(float startValue, float resultValue, float time,
                                                 TweenCaseFloat::TweenFloatCallback callback,
                                                 float delay = 0, bool unscaledTime = false,
                                                 TweenType tweenType = TweenType::PerFrame);
  static std::shared_ptr<TweenCaseColor> DoColor(TweenColor startValue, TweenColor resultValue,
                                                 float time,
                                                 TweenCaseColor::TweenColorCallback callback,
                                                 bool unscaledTime = false,
                                                 TweenType tweenType = TweenType::PerFrame);
  // Asks `callback` every pass; the callback completes the case when its condition holds.
  static std::shared_ptr<TweenCaseCondition> DoWaitForCondition(
      TweenCaseCondition::TweenConditionCallback callback, bool unscaledTime = false,
      TweenType tweenType = TweenType::PerFrame);
  // Calls `callback` once the loop has made `framesOffset` more passes.
  static std::shared_ptr<TweenCaseNextFrame> NextFrame(
      TweenCallback callback, int framesOffset = 1, bool unscaledTime = false,
      TweenType updateMethod = TweenType::PerFrame);

  static void Pause(TweenType tweenType);
  static void Resume(TweenType tweenType);
  static void PauseAll();
  static void ResumeAll();
  // Kills every running tween of a loop, or of all three (when the game scene unloads).
  static void Remove(TweenType tweenType);
  static void RemoveAll();

  // Every tween started until EndTweenCaseCollection joins the returned collection.
  static std::shared_ptr<TweenCaseCollection> BeginTweenCaseCollection();
  static void EndTweenCaseCollection();

  // Frame-driven routines for template code that has no component of its own. The returned
  // handle stops the routine when it is dropped or reset.
  [[nodiscard]] static Subscription StartRoutine(Routine routine);
  static void StopRoutine(Subscription& routine) { routine.Reset(); }

  // Stops every routine and drops every registered tween.
  static void DestroyObject();

  static int UpdateFramesCount() { return Instance().loops_[0].framesCount; }
  static int FixedUpdateFramesCount() { return Instance().loops_[1].framesCount; }
  static int LateUpdateFramesCount() { return Instance().loops_[2].framesCount; }
  // The slots of a loop; indices below the loop's count are occupied once it is compacted.
  static std::span<const TweenCasePtr> UpdateTweens() { return Instance().loops_[0].tweens; }
  static std::span<const TweenCasePtr> FixedTweens() { return Instance().loops_[1].tweens; }
  static std::span<const TweenCasePtr> LateTweens() { return Instance().loops_[2].tweens; }
  // Number of registered tweens of a loop.
  static int TweensCount(TweenType tweenType);
  bool SystemLogs() const { return systemLogs_; }

  // Registers a case with a loop (StartTween calls this).
  static void AddTween(const TweenCasePtr& tweenCase, TweenType tweenType);

 private:
  friend class TweenCase;

  struct Loop {
    int framesCount = 0;
    std::vector<TweenCasePtr> tweens;
    int count = 0;
    bool hasActive = false;
    bool requiresReorganization = false;
    int reorganizeFromID = -1;
    int maxActiveLookupID = -1;
    std::vector<TweenCase*> killing;  // killed during the pass, removed at its end
  };

  void Attach(engine::Host& host);
  Loop* LoopOf(TweenType tweenType);
  void Register(const TweenCasePtr& tweenCase, TweenType tweenType);
  void MarkForKilling(TweenCase& tweenCase);
  void RemoveActiveTween(Loop& loop, TweenCase& tweenCase);
  static void Reorganize(Loop& loop);
  void RunPass(TweenType tweenType, float scaledDelta, float unscaledDelta, float timeScale);
  void RunRoutines();
  template <class F>
  void ForEachRegistered(Loop& loop, F&& f);

  std::array<Loop, 3> loops_;
  bool systemLogs_ = false;
  engine::Host* host_ = nullptr;
  std::vector<Subscription> hooks_;
  std::shared_ptr<TweenCaseCollection> activeTweenCaseCollection_;
  bool isActiveTweenCaseCollectionEnabled_ = false;
  // Cases dropped by DestroyObject during a pass stay alive until the pass ends.
  std::vector<TweenCasePtr> dropped_;
  int passDepth_ = 0;
  struct Routines;
  std::shared_ptr<Routines> routines_;
};

}  // namespace zorrel::core
