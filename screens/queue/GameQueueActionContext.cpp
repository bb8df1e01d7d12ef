/*
 * Builds queue actions for callbacks, timelines and tweens and appends them to the shared queue.
 * Append can start an action before it returns, so the callback is subscribed beforehand. The
 * caller gets the new action back even when it replaced a queued one of the same id.
 */
#include "screens/queue/GameQueueActionContext.h"

#include <utility>

#include "screens/IScreenManager.h"

namespace zorrel::screens {

std::shared_ptr<BaseQueueAction> GameQueueActionContext::AddCommonActionToQueueAction(
    std::function<void(IGameQueueAction&)> callback, std::string actionId, std::string location,
    bool autoHandleComplete) {
  auto action = std::make_shared<BaseQueueAction>(std::move(actionId), std::move(location));
  // Release gives up the subscription handle, so the handler stays until the action's Dispose
  // clears its events.
  action->OnStart()
      .Subscribe([callback = std::move(callback), autoHandleComplete](IGameQueueAction& started) {
        if (callback)
          callback(started);
        // If the callback has already completed the action, this call returns at once.
        if (autoHandleComplete)
          started.Complete();
      })
      .Release();
  queue.Append(action);
  return action;
}

std::shared_ptr<PlayTimelineQueueAction> GameQueueActionContext::AddTimelineToQueueAction(
    animation::TimelinePlayer& timeline, std::string actionId, std::string location) {
  auto action =
      std::make_shared<PlayTimelineQueueAction>(timeline, std::move(actionId), std::move(location));
  queue.Append(action);
  return action;
}

std::shared_ptr<PlayTweenQueueAction> GameQueueActionContext::AddTweenToQueueAction(
    core::TweenCasePtr tween, std::string actionId, std::string location) {
  auto action = std::make_shared<PlayTweenQueueAction>(std::move(tween), std::move(actionId),
                                                       std::move(location));
  queue.Append(action);
  return action;
}

std::string GameQueueActionContext::GetCurrentLocation() const {
  IScreenPresenter* screen = screenManager.CurrentActiveScreen().Value();
  // With no screen this gives the empty location, and an action queued under that may run on any
  // screen.
  return screen != nullptr ? screen->ScreenId() : std::string();
}

}  // namespace zorrel::screens
