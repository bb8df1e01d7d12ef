/*
 * Maps each configured name to its timeline player at setup and turns a player's stopped event
 * into the end of the awaited animation task. SetupAnim must run before PlayAnimation, which
 * otherwise finds no player and returns at once.
 */
#include "screens/transitions/TimelinePlayerTransition.h"

namespace zorrel::screens {

void TimelinePlayerTransition::SetupAnim() {
  for (const DirectorData& data : directorAnimations) {
    directorDict[data.animationType] = data.director;
    if (animation::TimelinePlayer* player = data.director.Get()) {
      stops_.push_back(
          player->stopped().Subscribe([this](animation::TimelinePlayer&) { OnCompleteAnim(); }));
    }
  }
}

async::Task<> TimelinePlayerTransition::PlayAnimation(std::string animType) {
  auto found = directorDict.find(animType);
  animation::TimelinePlayer* player = found == directorDict.end() ? nullptr : found->second.Get();
  if (player == nullptr || !player->playableAsset)
    co_return;
  // The task exists before Play, so a stop raised during that call already has something to
  // complete.
  NewAnimationTask();
  player->Play();
  co_await WaitAnimationTask();
}

}  // namespace zorrel::screens
