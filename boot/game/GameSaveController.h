// The autosave: writes every cached saved record every 300 seconds of play, and 5 seconds after
// a quest or one of its tasks completes (a burst of completions gives one save, 5 seconds after
// the last). It lives on an object of its own for the whole run, also while the world map or
// the loading scene is shown. Saving on pause and quit is the saved-record store's own.
#pragma once

#include "platform/di/Inject.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Subscription.h"

namespace zorrel::data {
class IHandleLocalDataServices;
}
namespace zorrel::di {
class SignalBus;
}

namespace zorrel::scene {
struct QuestUpdateSignal;
}

namespace zorrel::boot {

class GameSaveController final : public engine::Component {
 public:
  static constexpr float SaveInterval = 300.0f;
  static constexpr float kDelayedSaveTime = 5.0f;  // after a completion

  // Given by the container before the component wakes.
  void Construct(data::IHandleLocalDataServices& handleLocalDataServices, di::SignalBus& signalBus);
  using InjectMembers = di::Members<&GameSaveController::Construct>;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnQuestUpdated(const scene::QuestUpdateSignal& signal);
  void SaveAll();

  data::IHandleLocalDataServices* handleLocalDataServices = nullptr;
  di::SignalBus* signalBus = nullptr;
  Subscription questUpdated_;
  Subscription interval_;
  // The pending save after a completion: its timer, then its wait for the end of the frame.
  Subscription saveTimer;
  CancellationSource endOfFrame_;
};

}  // namespace zorrel::boot
