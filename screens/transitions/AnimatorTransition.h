// A transition unit that plays an animator trigger named after the transition ("Intro",
// "Outro") and ends when the animator's base layer has played its state to the end.
#pragma once

#include <string>

#include "platform/animation/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "screens/transitions/TransitionAnimationUnit.h"

namespace zorrel::screens {

class AnimatorTransition final : public TransitionAnimationUnit {
 public:
  engine::Ref<animation::Animator> animator;

  async::Task<> PlayAnimation(std::string animType) override;
  void OnCompleteAnim() override;
};
ZORREL_REFLECT_CLASS(AnimatorTransition, (reflect::Base<TransitionAnimationUnit>), animator)

inline const bool kAnimatorTransitionRegistered =
    (engine::ComponentRegistry::Global().Register<AnimatorTransition>(), true);

}  // namespace zorrel::screens
