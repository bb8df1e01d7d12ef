/*
 * Polls an animation, a particle effect or an asynchronous operation from Invoke and completes the
 * tween once it is over. The starting functions give each wait a practically endless duration, so
 * the end comes from the polled state and not from elapsed time.
 */
#include "core/tween/WaitTweenCases.h"

#include <limits>
#include <utility>

#include <fmt/format.h>

#include "core/tween/TweenExtensions.h"
#include "platform/engine/Debug.h"

namespace zorrel::core {
namespace {
constexpr float kForever = std::numeric_limits<float>::max();
}  // namespace

// Invoke polls through the raw pointer, while the Ref to the same object is what Validate checks
// to learn whether it is still alive.
AnimationWaitTweenCase::AnimationWaitTweenCase(animation::Animation& animation)
    : animation(&animation), target_(&animation) {
  parentObject = &animation.gameObject();
}

void AnimationWaitTweenCase::Invoke(float) {
  if (!animation->isPlaying())
    Complete();
}

ParticleSystemWaitTweenCase::ParticleSystemWaitTweenCase(render::ParticleSystem& particleSystem)
    : particleSystem(&particleSystem), target_(&particleSystem) {
  parentObject = &particleSystem.gameObject();
}

void ParticleSystemWaitTweenCase::Invoke(float) {
  if (!particleSystem->IsAlive())
    Complete();
}

void AsyncOperationTweenCase::Invoke(float) {
  // A failed operation is over without having done its work: what waits for it to complete must
  // not run as if it had, so the failure is reported and the wait ends without its callbacks.
  if (asyncOperation != nullptr && asyncOperation->isDone() && !asyncOperation->error().empty()) {
    engine::Debug::LogError(
        fmt::format("[Tween]: The operation waited for failed: {0}", asyncOperation->error()));
    Kill();
    // Without this return, the failed operation would pass the isDone test below and complete
    // after all.
    return;
  }
  // A null operation counts as finished: Progress gives 1, so the wait completes on its first
  // step.
  if (Progress() >= 1.0f || IsOperationDone())
    Complete();
}

namespace TweenExtensions {

TweenCasePtr WaitForEnd(animation::Animation& animation, float delay, bool unscaledTime,
                        TweenType tweenType) {
  return StartCase<AnimationWaitTweenCase>(animation, {kForever, delay, unscaledTime, tweenType});
}

TweenCasePtr WaitForEnd(render::ParticleSystem& particleSystem, float delay, bool unscaledTime,
                        TweenType tweenType) {
  return StartCase<ParticleSystemWaitTweenCase>(particleSystem,
                                                {kForever, delay, unscaledTime, tweenType});
}

TweenCasePtr OnCompleted(std::shared_ptr<engine::AsyncOperation> asyncOperation,
                         TweenCallback onCompleted) {
  auto wait = TweenCase::Make<AsyncOperationTweenCase>(std::move(asyncOperation));
  // The callback is attached before Start, so it is in place however early the wait completes.
  wait->OnComplete(std::move(onCompleted));
  return Start(std::move(wait), {kForever, 0, true});
}

}  // namespace TweenExtensions

}  // namespace zorrel::core
