#include "screens/transitions/AnimatorTransition.h"

#include "platform/async/Waits.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace zorrel::screens {

async::Task<> AnimatorTransition::PlayAnimation(std::string animType) {
  engine::Debug::Log("PlayAnimation called with " + animType);
  animation::Animator* target = animator.Get();
  if (target == nullptr)
    co_return;
  NewAnimationTask();
  const auto triggered = engine::Time::frameCount();
  target->SetTrigger(animType);
  // The end is read only once the animator has updated since the trigger: until then its
  // state is the one that ran before, which may have ended long ago.
  co_await async::WaitUntil(
      [this, triggered] {
        animation::Animator* a = animator.Get();
        if (a == nullptr)
          return true;
        if (engine::Time::frameCount() <= triggered)
          return false;
        return a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1 && !a->IsInTransition(0);
      },
      Lifetime());
  OnCompleteAnim();
}

void AnimatorTransition::OnCompleteAnim() {
  engine::Debug::Log("OnCompleteAnim called");
  CompleteAnimationTask();
}

}  // namespace zorrel::screens
