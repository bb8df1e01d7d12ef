// One way of animating a screen's intro and outro: an animator trigger, configured tweens or a
// timeline. The screen transition on the same view delegates to one unit and waits for it.
#pragma once

#include <memory>
#include <string>

#include "platform/async/CompletionSource.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::screens {

class ITransitionAnimationUnit {
 public:
  virtual ~ITransitionAnimationUnit() = default;
  virtual async::Task<> PlayAnimation(std::string animType) = 0;
  virtual void OnCompleteAnim() = 0;
  virtual void SetupAnim() = 0;
};

class TransitionAnimationUnit : public engine::Component, public ITransitionAnimationUnit {
 public:
  // Completes at once in the base.
  async::Task<> PlayAnimation(std::string /*animType*/) override { co_return; }
  void OnCompleteAnim() override {}
  void SetupAnim() override {}

 protected:
  // The animation in progress, or the last one played.
  std::unique_ptr<async::CompletionSource<>> animationTask;

  // Starts a new animation; its task completes in OnCompleteAnim.
  async::CompletionSource<>& NewAnimationTask() {
    animationTask = std::make_unique<async::CompletionSource<>>();
    return *animationTask;
  }
  void CompleteAnimationTask() {
    if (animationTask)
      animationTask->TrySetResult();
  }
  // Waits for the animation started last; at once when it is done. Ends with the component.
  async::Task<> WaitAnimationTask() {
    if (animationTask && !animationTask->IsDone())
      co_await animationTask->Wait(Lifetime());
  }
};
ZORREL_REFLECT_CLASS(TransitionAnimationUnit, (reflect::Abstract))

}  // namespace zorrel::screens
