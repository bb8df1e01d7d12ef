// Rides along on a timeline player that the timeline helpers play by hand: advances it at its
// own time scale when the player is in manual time, and reports the player's time every frame,
// so a range watcher can pause or stop it at the end of its range.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/animation/Timeline.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace zorrel::screens {

class TimelinePlayerHelper final : public engine::Component {
 public:
  // After the players: a range watcher sees the time the player reached this frame.
  static constexpr int kExecutionOrder = 100;
  using Listener = std::function<void(double)>;
  using ListenerId = std::uint64_t;

  // Adds a listener of the player's time, each frame; the id removes it.
  ListenerId AddOnUpdate(Listener listener);
  void RemoveOnUpdate(ListenerId id);
  // The listeners added through this helper, in order.
  const std::vector<std::pair<ListenerId, Subscription>>& RegisteredActions() const {
    return registeredActions_;
  }
  void RemoveAllListeners();

  float TimeScale() const { return timeScale_; }
  // Another scale than 1 switches the player to manual time; setting 1 again does not switch
  // it back.
  void SetTimeScale(float scale);
  double StartTime() const { return startTime_; }
  void SetStartTime(double time) { startTime_ = time; }
  double EndTime() const { return endTime_; }
  void SetEndTime(double time) { endTime_ = time; }
  animation::TimelinePlayer* Player() const { return player_.Get(); }
  void SetPlayer(animation::TimelinePlayer* player) { player_ = player; }

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<animation::TimelinePlayer> player_;
  Event<double> onUpdate_;
  std::vector<std::pair<ListenerId, Subscription>> registeredActions_;
  ListenerId nextId_ = 0;
  float timeScale_ = 1;
  double startTime_ = 0;
  double endTime_ = 0;
};

}  // namespace zorrel::screens
