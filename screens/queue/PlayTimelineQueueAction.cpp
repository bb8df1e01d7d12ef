/*
 * Ties completion to the player's stop and to the end of its lifetime before the base class takes
 * over, so a player that is destroyed during the delay completes the action too. Action then only
 * has to start the player.
 */
#include "screens/queue/PlayTimelineQueueAction.h"

#include <utility>

#include "platform/engine/GameObject.h"

namespace zorrel::screens {

PlayTimelineQueueAction::PlayTimelineQueueAction(animation::TimelinePlayer& player,
                                                 std::string actionId, std::string location)
    : BaseQueueAction(std::move(actionId), std::move(location)), timeline(&player) {}

void PlayTimelineQueueAction::Execute() {
  if (animation::TimelinePlayer* player = timeline.Get()) {
    stopped_ = player->stopped().Subscribe([this](animation::TimelinePlayer&) { Complete(); });
    gone_ = player->Lifetime().OnCancelled([this] { Complete(); });
  }
  BaseQueueAction::Execute();
}

void PlayTimelineQueueAction::Action() {
  BaseQueueAction::Action();
  animation::TimelinePlayer* player = timeline.Get();
  if (player == nullptr) {
    Complete();  // the player went before its turn
    return;
  }
  player->Play();
}

void PlayTimelineQueueAction::Dispose() {
  BaseQueueAction::Dispose();
  // Both handlers capture this, so they must not stay subscribed once the action is done.
  stopped_.Reset();
  gone_.Reset();
}

}  // namespace zorrel::screens
