// Tweens that wait for something else to finish: an animation clip, a particle effect, a scene
// load. They never end on their own time; each completes itself once what it watches is over,
// and the callbacks added with OnComplete run in that same pass.
#pragma once

#include <memory>

#include "core/tween/TweenCase.h"
#include "core/tween/TweenType.h"
#include "platform/animation/Animator.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace zorrel::core {

// Waits while a named-clip player plays.
class AnimationWaitTweenCase final : public TweenCase {
 public:
  explicit AnimationWaitTweenCase(animation::Animation& animation);
  bool Validate() override { return target_.IsAlive(); }
  void Invoke(float) override;
  void DefaultComplete() override {}

  animation::Animation* animation;

 private:
  engine::Ref<animation::Animation> target_;
};

// Waits for a particle effect to die out (no particle left, not emitting).
class ParticleSystemWaitTweenCase final : public TweenCase {
 public:
  explicit ParticleSystemWaitTweenCase(render::ParticleSystem& particleSystem);
  bool Validate() override { return target_.IsAlive(); }
  void Invoke(float) override;
  void DefaultComplete() override {}

  render::ParticleSystem* particleSystem;

 private:
  engine::Ref<render::ParticleSystem> target_;
};

// Waits for a scene load or unload. It holds the operation, so it stays valid. An operation that
// fails is logged and ends the wait without its completion callbacks.
class AsyncOperationTweenCase final : public TweenCase {
 public:
  explicit AsyncOperationTweenCase(std::shared_ptr<engine::AsyncOperation> asyncOperation)
      : asyncOperation(std::move(asyncOperation)) {}
  bool Validate() override { return true; }
  void Invoke(float) override;
  void DefaultComplete() override {}

  float Progress() const { return asyncOperation != nullptr ? asyncOperation->progress() : 1.0f; }
  bool IsOperationDone() const { return asyncOperation == nullptr || asyncOperation->isDone(); }

  std::shared_ptr<engine::AsyncOperation> asyncOperation;
};

namespace TweenExtensions {

// Complete once the clip player has stopped, or the effect has no particle left.
TweenCasePtr WaitForEnd(animation::Animation& animation, float delay = 0, bool unscaledTime = false,
                        TweenType tweenType = TweenType::PerFrame);
TweenCasePtr WaitForEnd(render::ParticleSystem& particleSystem, float delay = 0,
                        bool unscaledTime = false, TweenType tweenType = TweenType::PerFrame);
// Calls `onCompleted` once the operation is over, on unscaled time in the per-frame loop.
TweenCasePtr OnCompleted(std::shared_ptr<engine::AsyncOperation> asyncOperation,
                         TweenCallback onCompleted);

}  // namespace TweenExtensions

}  // namespace zorrel::core
