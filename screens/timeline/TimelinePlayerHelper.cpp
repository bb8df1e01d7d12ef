/*
 * Advances a manually timed player each frame and then tells the listeners its time. Each listener
 * is held as an id with its Subscription, so dropping the pair ends the listening.
 */
#include "screens/timeline/TimelinePlayerHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace zorrel::screens {

void TimelinePlayerHelper::Awake() {
  // Keeps a player that was set before Awake.
  if (!player_)
    player_ = GetComponent<animation::TimelinePlayer>();
}

TimelinePlayerHelper::ListenerId TimelinePlayerHelper::AddOnUpdate(Listener listener) {
  // Ids start at 1 and are not reused, so removing an old id cannot hit a newer listener.
  const ListenerId id = ++nextId_;
  registeredActions_.emplace_back(id, onUpdate_.Subscribe(std::move(listener)));
  return id;
}

void TimelinePlayerHelper::RemoveOnUpdate(ListenerId id) {
  auto found = std::find_if(registeredActions_.begin(), registeredActions_.end(),
                            [id](const auto& entry) { return entry.first == id; });
  if (found == registeredActions_.end())
    return;
  // Taken out of the list before it unsubscribes: dropping it may run code that edits the list.
  Subscription dropped = std::move(found->second);
  registeredActions_.erase(found);
}

void TimelinePlayerHelper::RemoveAllListeners() {
  std::vector<std::pair<ListenerId, Subscription>> dropped;
  dropped.swap(registeredActions_);
}

void TimelinePlayerHelper::SetTimeScale(float scale) {
  timeScale_ = scale;
  // Scales within 0.001 of 1 leave the update mode alone.
  if (std::abs(scale - 1) > 0.001f) {
    if (animation::TimelinePlayer* player = player_.Get())
      player->timeUpdateMode = animation::DirectorUpdateMode::Manual;
  }
}

void TimelinePlayerHelper::Update() {
  animation::TimelinePlayer* player = player_.Get();
  if (player == nullptr)
    return;
  if (player->timeUpdateMode == animation::DirectorUpdateMode::Manual) {
    // At scale 2, a frame of 0.016 s moves the player 0.032 s.
    player->SetTime(player->time() + static_cast<double>(engine::Time::deltaTime()) * timeScale_);
    player->Evaluate();
  }
  onUpdate_.Invoke(player->time());
}

}  // namespace zorrel::screens
