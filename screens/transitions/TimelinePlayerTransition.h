// A transition unit that plays the timeline named after the transition and ends when that
// timeline stops, whether it ran to its end or other code stopped it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/Timeline.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "screens/transitions/TransitionAnimationUnit.h"

namespace zorrel::screens {

struct DirectorData {
  std::string animationType;
  engine::Ref<animation::TimelinePlayer> director;
};

class TimelinePlayerTransition final : public TransitionAnimationUnit {
 public:
  std::vector<DirectorData> directorAnimations;

  void SetupAnim() override;
  async::Task<> PlayAnimation(std::string animType) override;
  void OnCompleteAnim() override { CompleteAnimationTask(); }

 private:
  std::unordered_map<std::string, engine::Ref<animation::TimelinePlayer>> directorDict;
  std::vector<Subscription> stops_;
};

inline const bool kTimelinePlayerTransitionRegistered =
    (engine::ComponentRegistry::Global().Register<TimelinePlayerTransition>(
         "TimelinePlayerTransition"),
     true);

}  // namespace zorrel::screens
