// The UI action queue: deferred UI work waits for its screen and for the actions it depends on,
// then runs in the order of its location's list. It follows the screen on top; whenever that
// changes (one frame later) or an action completes, the next action that may run there starts.
// The current screen's own list goes first; the list of the empty location (any screen) runs
// while that one is missing or empty. A started action no longer holds its list back, one that
// is waiting out its delay does.
//
// The queue owns its actions until they complete; a failing one is logged and completes, so it
// never stalls what depends on it. Instance() is the run's queue.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Inject.h"
#include "platform/engine/Subscription.h"
#include "screens/queue/IGameQueueAction.h"

namespace zorrel::screens {

class IScreenManager;
class IScreenPresenter;

class GameQueueActionServices {
 public:
  using ActionPtr = std::shared_ptr<IGameQueueAction>;
  using Inject = di::Inject<IScreenManager>;

  explicit GameQueueActionServices(IScreenManager& screenManager);
  ~GameQueueActionServices();
  GameQueueActionServices(const GameQueueActionServices&) = delete;
  GameQueueActionServices& operator=(const GameQueueActionServices&) = delete;

  // The queue of the current run; null before it is made and after it is gone.
  static GameQueueActionServices* Instance();

  // Lists the action under `location` at `index` (-1 or past the end: last). An action whose id
  // is listed there already replaces that entry (in place, or at `index` when another position
  // is given), which is disposed, and the answer is false.
  bool Insert(const std::string& location, ActionPtr action, int index = -1);
  bool Append(ActionPtr action);
  bool Append(const std::string& location, ActionPtr action);
  // Takes the first entry of the action's id out of its location's list; it stays pending.
  bool Remove(const IGameQueueAction& action);
  // Moves the listed action to `index` (past the end: last).
  void UpdateIndexInQueue(const ActionPtr& action, int index);

  // The ScreenId of the screen on top; empty when there is none.
  const std::string& CurrentLocation() const { return curLocation; }
  // Whether an action of that id was inserted and has not completed.
  bool IsPending(std::string_view actionId) const;
  // The actions listed under `location`, in run order.
  const std::vector<ActionPtr>* ListOf(std::string_view location) const;

 private:
  struct DelayedPass {
    std::uint64_t id = 0;
    bool done = false;
    Subscription timer;
  };

  void TryDequeue(const std::string& location, bool isDelay = false);
  void Dequeue(const std::string& listKey);
  bool CheckLocation(std::string_view location) const;
  bool CheckAllDependActionComplete(const IGameQueueAction& action) const;
  void OnActiveScreenChanged(IScreenPresenter* screen);
  void OnActionStarted(const std::string& listKey, IGameQueueAction& action);
  void OnActionCompleted(const std::string& listKey, IGameQueueAction& action);
  std::vector<ActionPtr>* FindList(std::string_view location);
  static void Place(std::vector<ActionPtr>& list, ActionPtr action, int index);
  void Track(const std::string& actionId);
  void Untrack(const std::string& actionId);

  IScreenManager& screenManager;
  std::map<std::string, std::vector<ActionPtr>, std::less<>> queueActions;
  // How many inserted actions of each id have not completed.
  std::map<std::string, int, std::less<>> trackUnCompleteActions;
  // Started actions, kept until they complete.
  std::vector<ActionPtr> running_;
  bool isDequeuing = false;
  std::string curLocation;
  std::vector<DelayedPass> delayedPasses_;
  std::uint64_t nextPassId_ = 0;
  Subscription activeScreen_;
};

}  // namespace zorrel::screens
