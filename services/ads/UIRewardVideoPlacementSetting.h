// The rewarded money button's rhythm and reward table, a block of the ad settings: hidden for
// `firstDelay` after a level loads, then shown for `showDuration` every `showDelay`, paying the
// reward of the current main-quest task.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace zorrel::services {

struct UIRewardVideoPlacementSettingTask {
  int TaskIndex = 0;
  int Reward = 0;
};
ZORREL_REFLECT(UIRewardVideoPlacementSettingTask, TaskIndex, Reward)

struct UIRewardVideoPlacementSettingLevel {
  std::string QuestId;
  std::vector<UIRewardVideoPlacementSettingTask> Tasks;
};
ZORREL_REFLECT(UIRewardVideoPlacementSettingLevel, QuestId, Tasks)

struct UIRewardVideoPlacementSetting {
  UIRewardVideoPlacementSetting() = default;
  UIRewardVideoPlacementSetting(float firstDelay, float showDelay, float showDuration,
                                std::vector<UIRewardVideoPlacementSettingLevel> levels)
      : firstDelay(firstDelay),
        showDelay(showDelay),
        showDuration(showDuration),
        unlockedLevelsToReward(std::move(levels)) {}

  float FirstDelay() const { return firstDelay; }
  float ShowDelay() const { return showDelay; }
  float ShowDuration() const { return showDuration; }
  const std::vector<UIRewardVideoPlacementSettingLevel>& UnlockedLevelsToReward() const {
    return unlockedLevelsToReward;
  }

  float firstDelay = 0;
  float showDelay = 0;
  float showDuration = 0;
  std::vector<UIRewardVideoPlacementSettingLevel> unlockedLevelsToReward;
};
ZORREL_REFLECT(UIRewardVideoPlacementSetting, firstDelay, showDelay, showDuration,
               unlockedLevelsToReward)

}  // namespace zorrel::services
