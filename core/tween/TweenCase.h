// One running tween: a move, a scale pop, a fade or a delayed call. The engine owns it from
// StartTween until it is removed; game code keeps the shared handle that a tween call returns,
// most often only to kill the tween early, and may read its progress after it ended (it is then
// simply inert).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "core/tween/Ease.h"
#include "core/tween/TweenAllocator.h"
#include "core/tween/TweenType.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Ref.h"

namespace zorrel::engine {
class GameObject;
}
namespace zorrel::animation {
class AnimationCurve;
}

namespace zorrel::core {

class Tween;

// A parameterless callback. Adding a second one to a tween combines them: both run, in the
// order they were added.
using TweenCallback = std::function<void()>;

// Appends `callback` to `into`, so that invoking `into` runs the earlier callbacks first.
void CombineCallbacks(TweenCallback& into, TweenCallback callback);

class TweenCase : public std::enable_shared_from_this<TweenCase> {
 public:
  TweenCase() noexcept {}
  TweenCase(const TweenCase&) = delete;
  TweenCase& operator=(const TweenCase&) = delete;
  virtual ~TweenCase() = default;

  // Builds a case in the tween engine's recycled memory. Every tween is made this way, also a
  // case the game defines itself (a wait for a navigation rebuild): the chained calls and
  // StartTween need the shared handle.
  template <class T, class... Args>
  static std::shared_ptr<T> Make(Args&&... args) {
    return std::allocate_shared<T>(TweenAllocator<T>{}, std::forward<Args>(args)...);
  }

  int activeId = -1;  // slot in its loop while registered; -1 once removed
  TweenType tweenType = TweenType::PerFrame;
  float duration = 0;      // seconds from progress 0 to 1, after the delay
  float delay = 0;         // seconds to wait before progress starts
  float currentDelay = 0;  // seconds of delay already waited
  float state = 0;         // progress in [0, 1]; setting it back to 0 replays the tween
  bool isActive = false;   // registered and not killed
  bool isPaused = false;
  bool isUnscaled = false;  // advanced by unscaled time, so it runs at a time scale of 0
  bool isCompleted = false;
  bool isKilling = false;
  const Ease::IEasingFunction* easeFunction = &Ease::GetFunction(Ease::Type::Linear);
  TweenCallback onCompleteCallback;
  // Runs once when the case stops for good: killed, completed (after its completion callbacks),
  // or dropped because its target or lifetime went.
  TweenCallback onKillCallback;
  // The scene object whose life bounds the tween (set by the tweens that animate one).
  engine::Ref<engine::GameObject> parentObject;

  // Registers the case with the engine's loop of its type.
  virtual std::shared_ptr<TweenCase> StartTween();
  // False once the animated target is gone; the engine then kills the case without its end.
  virtual bool Validate() = 0;
  // Applies the value for the current progress.
  virtual void Invoke(float deltaTime) = 0;
  // Applies the exact end value, or runs the end action.
  virtual void DefaultComplete() = 0;

  std::shared_ptr<TweenCase> SetEasing(Ease::Type ease);
  // Eases along a curve played from its start to its last key.
  std::shared_ptr<TweenCase> SetCurveEasing(const animation::AnimationCurve& curve);
  std::shared_ptr<TweenCase> EnableCustomEasing(const animation::AnimationCurve& curve) {
    return SetCurveEasing(curve);
  }
  // Eases with a function that outlives the case (a built-in or a named custom easing); a null
  // function keeps the current easing.
  std::shared_ptr<TweenCase> SetCustomEasing(const Ease::IEasingFunction* easing);
  // Adds a completion callback after those already set.
  std::shared_ptr<TweenCase> OnComplete(TweenCallback callback);
  // Adds a callback of the case's end (see onKillCallback) after those already set.
  std::shared_ptr<TweenCase> OnKill(TweenCallback callback);
  std::shared_ptr<TweenCase> SetTime(float time);
  std::shared_ptr<TweenCase> SetDelay(float newDelay);
  std::shared_ptr<TweenCase> SetUnscaledMode(bool unscaled);
  // Only meaningful before StartTween.
  std::shared_ptr<TweenCase> SetType(TweenType type);
  // Ties the case to an object's life: once the token is cancelled the case is killed without
  // its end value or callbacks, so a delayed call never runs into a destroyed component.
  std::shared_ptr<TweenCase> SetLifetime(CancellationToken lifetime);
  std::shared_ptr<TweenCase> Pause();
  std::shared_ptr<TweenCase> Resume();
  // Jumps to the end; the engine applies it and runs the callbacks on its next visit.
  std::shared_ptr<TweenCase> Complete();
  // Stops the case for good: no further value, end value or callback. Safe at any time, also
  // from inside any tween's callback; a second call does nothing.
  std::shared_ptr<TweenCase> Kill();

  float Interpolate(float p) const { return easeFunction->Interpolate(p); }
  // One progress step of `deltaTime` seconds. A duration of 0 or less (or none at all) would
  // divide into a progress that never reaches the end, so such a tween finishes at once.
  void NextState(float deltaTime) {
    if (!(duration > 0)) {
      state = 1;
    } else {
      state = std::clamp(state + deltaTime / duration, 0.0f, 1.0f);
    }
    if (state >= 1)
      isCompleted = true;
  }

  const CancellationToken& Lifetime() const { return lifetime_; }

 protected:
  std::shared_ptr<TweenCase> Self() { return weak_from_this().lock(); }

 private:
  friend class Tween;
  void MarkKilled();

  Tween* engine_ = nullptr;  // the engine that holds the case, while it does
  int loopIndex_ = -1;       // the loop it was registered with
  std::unique_ptr<Ease::IEasingFunction> ownedEasing_;
  CancellationToken lifetime_;
};

using TweenCasePtr = std::shared_ptr<TweenCase>;

}  // namespace zorrel::core
