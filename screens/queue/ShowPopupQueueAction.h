// A queued screen or popup. The view-only form completes once its screen has gone again
// (closed, hidden, destroyed, or dropped with its scene), so what depends on it waits for the
// player to leave it; the form with a model completes as soon as its screen is open.
//
// The presenter is held through a weak handle: the screen manager drops every presenter at a
// scene load, and a gone presenter counts as a screen that has gone.
#pragma once

#include <any>
#include <string>

#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/engine/Debug.h"
#include "screens/IScreenManager.h"
#include "screens/queue/BaseQueueAction.h"

namespace zorrel::screens {

namespace detail {
struct NoQueuedModel {};

// What both forms share: the work opens the screen and waits as the form says; a failure of it
// is logged and completes the action.
class ScreenQueueAction : public BaseQueueAction {
 public:
  ScreenQueueAction(IScreenManager& screenManager, std::string actionId, std::string location)
      : BaseQueueAction(std::move(actionId), std::move(location)), screenManager(screenManager) {}

 protected:
  void Action() final;
  // Opens the screen and returns when the action may complete.
  virtual async::Task<> Show(CancellationToken lifetime) = 0;

  IScreenManager& screenManager;

 private:
  async::Task<> Run(CancellationToken lifetime);
};
}  // namespace detail

template <class TPresenter, class TModel = detail::NoQueuedModel>
class ShowPopupQueueAction;

template <class TPresenter>
class ShowPopupQueueAction<TPresenter, detail::NoQueuedModel> : public detail::ScreenQueueAction {
 public:
  using ScreenQueueAction::ScreenQueueAction;

 protected:
  async::Task<> Show(CancellationToken lifetime) override {
    PresenterRef presenter(
        co_await screenManager.OpenScreen<TPresenter>().WithCancellation(lifetime));
    co_await async::WaitUntil(
        [&presenter] {
          IScreenPresenter* p = presenter.Get();
          return p == nullptr || p->ScreenStatus() != ScreenStatus::Opened;
        },
        lifetime);
  }
};

template <class TPresenter, class TModel>
class ShowPopupQueueAction : public detail::ScreenQueueAction {
 public:
  using ScreenQueueAction::ScreenQueueAction;

 protected:
  async::Task<> Show(CancellationToken lifetime) override {
    // No state opens with no model (the presenter keeps the one it has); another type fails.
    TModel model = state().has_value() ? std::any_cast<TModel>(state()) : TModel{};
    PresenterRef presenter(co_await screenManager.OpenScreen<TPresenter, TModel>(std::move(model))
                               .WithCancellation(lifetime));
    if (!presenter || presenter->ScreenStatus() != ScreenStatus::Opened)
      engine::Debug::LogWarning("[GameQueueAction] " + actionId() + ": the screen did not open");
  }
};

}  // namespace zorrel::screens
