// A queued tween of the template tween engine: held paused until its turn, then played; it
// completes when the tween completes, is killed, or is dropped with its target.
#pragma once

#include <string>

#include "core/tween/TweenCase.h"
#include "screens/queue/BaseQueueAction.h"

namespace zorrel::screens {

class PlayTweenQueueAction final : public BaseQueueAction {
 public:
  // Pauses the tween at once.
  PlayTweenQueueAction(core::TweenCasePtr tween, std::string actionId, std::string location);

  void Execute() override;

 protected:
  void Action() override;

 private:
  core::TweenCasePtr tween;
};

}  // namespace zorrel::screens
