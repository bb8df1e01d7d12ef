#include "core/tween/WaitTweenCases.h"

#include <limits>
#include <utility>

#include "core/tween/TweenExtensions.h"

namespace zorrel::core {
namespace {
constexpr float kForever = std::numeric_limits<float>::max();
}  // namespace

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
  // A failed operation is done without reaching the end of its progress; it is over all the same.
  if (Progress() >= 1.0f || IsOperationDone())
    Complete();
}

namespace TweenExtensions {

TweenCasePtr WaitForEnd(animation::Animation& animation, float delay, bool unscaledTime,
                        TweenType tweenType) {
  return StartCase<AnimationWaitTweenCase>(animation, kForever, delay, unscaledTime, tweenType);
}

TweenCasePtr WaitForEnd(render::ParticleSystem& particleSystem, float delay, bool unscaledTime,
                        TweenType tweenType) {
  return StartCase<ParticleSystemWaitTweenCase>(particleSystem, kForever, delay, unscaledTime,
                                                tweenType);
}

TweenCasePtr OnCompleted(std::shared_ptr<engine::AsyncOperation> asyncOperation,
                         TweenCallback onCompleted) {
  auto wait = TweenCase::Make<AsyncOperationTweenCase>(std::move(asyncOperation));
  wait->OnComplete(std::move(onCompleted));
  return Start(std::move(wait), kForever, 0, true, TweenType::PerFrame);
}

}  // namespace TweenExtensions

}  // namespace zorrel::core
