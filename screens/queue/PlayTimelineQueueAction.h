// A queued timeline: it plays when its turn comes and completes when the player stops, or when
// the player is destroyed before that.
#pragma once

#include <string>

#include "platform/animation/Timeline.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "screens/queue/BaseQueueAction.h"

namespace zorrel::screens {

class PlayTimelineQueueAction final : public BaseQueueAction {
 public:
  PlayTimelineQueueAction(animation::TimelinePlayer& timeline, std::string actionId,
                          std::string location);

  void Execute() override;
  void Dispose() override;

 protected:
  void Action() override;

 private:
  engine::Ref<animation::TimelinePlayer> timeline;
  Subscription stopped_;
  Subscription gone_;
};

}  // namespace zorrel::screens
