// What game code calls to queue UI work: a callback, a screen or popup (with or without a
// model), a timeline or a tween, each under an id and a location (the empty one: any screen).
// Every call returns the action it queued, so the caller can chain a delay, dependencies or a
// state onto it, or keep it to complete it itself.
//
//   queue.AddScreenToQueueAction<ValuationCompletePopupPresenter, TaskLog*>(log,
//   "EventOpenCompletedScreen");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "core/tween/TweenCase.h"
#include "platform/di/Inject.h"
#include "screens/base/ScreenType.h"
#include "screens/queue/BaseQueueAction.h"
#include "screens/queue/GameQueueActionServices.h"
#include "screens/queue/PlayTimelineQueueAction.h"
#include "screens/queue/PlayTweenQueueAction.h"
#include "screens/queue/ShowPopupQueueAction.h"

namespace zorrel::screens {

class GameQueueActionContext {
 public:
  using Inject = di::Inject<GameQueueActionServices, IScreenManager>;
  GameQueueActionContext(GameQueueActionServices& queue, IScreenManager& screenManager)
      : queue(queue), screenManager(screenManager) {}

  // The callback runs when the action starts; with autoHandleComplete the action completes
  // right after it, otherwise the caller completes it.
  std::shared_ptr<BaseQueueAction> AddCommonActionToQueueAction(
      std::function<void(IGameQueueAction&)> callback, std::string actionId,
      std::string location = {}, bool autoHandleComplete = true);

  // An empty id becomes "ShowScreen_" and the presenter's class name.
  template <class TPresenter>
  std::shared_ptr<ShowPopupQueueAction<TPresenter>> AddScreenToQueueAction(
      std::string actionId = {}, std::string location = {}) {
    auto action = std::make_shared<ShowPopupQueueAction<TPresenter>>(
        screenManager, ScreenActionId<TPresenter>(std::move(actionId)), std::move(location));
    queue.Append(action);
    return action;
  }
  // The model type is named, never deduced: a string given as the id stays the id.
  template <class TPresenter, class TModel>
  std::shared_ptr<ShowPopupQueueAction<TPresenter, TModel>> AddScreenToQueueAction(
      std::type_identity_t<TModel> model, std::string actionId = {}, std::string location = {}) {
    auto action = std::make_shared<ShowPopupQueueAction<TPresenter, TModel>>(
        screenManager, ScreenActionId<TPresenter>(std::move(actionId)), std::move(location));
    action->SetState(std::move(model));
    queue.Append(action);
    return action;
  }

  std::shared_ptr<PlayTimelineQueueAction> AddTimelineToQueueAction(
      animation::TimelinePlayer& timeline, std::string actionId, std::string location = {});
  std::shared_ptr<PlayTweenQueueAction> AddTweenToQueueAction(core::TweenCasePtr tween,
                                                              std::string actionId,
                                                              std::string location = {});

  // The ScreenId of the screen on top; empty when there is none.
  std::string GetCurrentLocation() const;
  template <class TAction>
  const std::shared_ptr<TAction>& SetIndex(const std::shared_ptr<TAction>& action, int priority) {
    queue.UpdateIndexInQueue(action, priority);
    return action;
  }

 private:
  template <class TPresenter>
  static std::string ScreenActionId(std::string actionId) {
    return actionId.empty() ? "ShowScreen_" + ScreenType::Of<TPresenter>().name : actionId;
  }

  GameQueueActionServices& queue;
  IScreenManager& screenManager;
};

}  // namespace zorrel::screens
