#include "screens/queue/PlayTweenQueueAction.h"

#include <utility>

namespace zorrel::screens {

PlayTweenQueueAction::PlayTweenQueueAction(core::TweenCasePtr tweenCase, std::string actionId,
                                           std::string location)
    : BaseQueueAction(std::move(actionId), std::move(location)), tween(std::move(tweenCase)) {
  if (tween != nullptr)
    tween->Pause();
}

void PlayTweenQueueAction::Execute() {
  if (tween != nullptr) {
    // The tween outlives a disposed action: its callbacks then do nothing.
    auto complete = [this, alive = Lifetime()] {
      if (!alive.IsCancelled())
        Complete();
    };
    tween->OnComplete(complete);
    tween->OnKill(complete);
  }
  BaseQueueAction::Execute();
}

void PlayTweenQueueAction::Action() {
  BaseQueueAction::Action();
  if (tween == nullptr || tween->isKilling) {
    Complete();  // it ended before its turn came
    return;
  }
  tween->Resume();
}

}  // namespace zorrel::screens
