// The base of every screen presenter: it owns its view, binds data into it, opens, closes, hides
// and destroys it, and reports each change on the signal bus, where the screen manager keeps
// its stack. A presenter outlives many openings of its view; what a binding adds, its Dispose
// removes after every close and hide.
#pragma once

#include <string>
#include <type_traits>

#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "screens/base/BaseView.h"
#include "screens/base/IScreenPresenter.h"
#include "screens/manager/ScreenSignals.h"

namespace zorrel::screens {

namespace detail {
// The model type of a presenter that has none.
struct NoModel {};
}  // namespace detail

// BaseScreenPresenter<TView> shows a view only; BaseScreenPresenter<TView, TModel> also binds
// the model its caller opens it with.
template <class TView, class TModel = detail::NoModel>
class BaseScreenPresenter;

template <class TView>
class BaseScreenPresenter<TView, detail::NoModel> : public IScreenPresenter {
 public:
  explicit BaseScreenPresenter(di::SignalBus& signalBus) : signalBus(signalBus) {}
  ~BaseScreenPresenter() override { lifetime_.Cancel(); }
  BaseScreenPresenter(const BaseScreenPresenter&) = delete;
  BaseScreenPresenter& operator=(const BaseScreenPresenter&) = delete;

  // Set by SetView; gone once the view's object is destroyed.
  engine::Ref<TView> View;

  // Keeps the view and, once the view is ready (at once, or at the first frame it is), runs
  // OnViewReady. A view of another class is an error in the log; nothing waits for the set-up.
  void SetView(IUIView& viewInstance) final {
    static_assert(std::is_base_of_v<BaseView, TView>, "a screen's view derives BaseView");
    auto* view = dynamic_cast<TView*>(&viewInstance);
    if (view == nullptr) {
      engine::Debug::LogError("[Screen] Invalid conversion: the view is not a " +
                              std::string(reflect::TypeNamesOf<TView>.Name()));
      return;
    }
    View = view;
    screenId_ = engine::SceneManager::GetActiveScene().name() + "/" +
                std::string(reflect::TypeNamesOf<TView>.Name());
    if (view->IsReadyToUse()) {
      OnViewReady();
      return;
    }
    WaitForViewReady().Forget();
  }

  const std::string& ScreenId() const final { return screenId_; }
  bool IsClosePrevious() const override { return isClosePrevious_; }
  screens::ScreenStatus ScreenStatus() const final { return screenStatus_; }

  void Initialize() override {}

  async::Task<> OpenViewAsync() override {
    co_await BindData().WithCancellation(Lifetime());
    if (!MarkOpened())
      co_return;  // an open screen opened again only binds again
    co_await OpenTheView();
  }

  async::Task<> CloseViewAsync() override {
    if (screenStatus_ == screens::ScreenStatus::Closed)
      co_return;
    screenStatus_ = screens::ScreenStatus::Closed;
    co_await CloseTheView();
    signalBus.Fire(ScreenCloseSignal{this});
    Dispose();
  }

  void CloseView() override { CloseViewAsync().Forget(); }

  void HideView() override {
    if (!MarkHidden())
      return;
    Dispose();
  }

  void DestroyView() override {
    if (screenStatus_ == screens::ScreenStatus::Destroyed)
      return;
    screenStatus_ = screens::ScreenStatus::Destroyed;
    TView* view = View.Get();
    if (view == nullptr)
      return;
    Dispose();
    view->DestroySelf();
  }

  void OnOverlap() override {}
  void Dispose() override {}

 protected:
  virtual void SetIsClosePrevious(bool value) { isClosePrevious_ = value; }
  void SetScreenStatus(screens::ScreenStatus value) { screenStatus_ = value; }

  // Derived presenters call this first, then wire the view's controls.
  void OnViewReady() override {
    viewDestroyed_ = View->ViewDidDestroy.Subscribe([this] { OnViewDestroyed(); });
  }
  virtual void OnViewDestroyed() { signalBus.Fire(ScreenSelfDestroyedSignal{this}); }

  // Cancelled when the presenter goes: its pending waits never run on a dead presenter.
  CancellationToken Lifetime() const { return lifetime_.Token(); }

  // Opening and closing, shared with the popup bases. MarkOpened says false when the screen is
  // open already; otherwise it is now Opened and the show signal has gone out.
  bool MarkOpened() {
    if (screenStatus_ == screens::ScreenStatus::Opened)
      return false;
    screenStatus_ = screens::ScreenStatus::Opened;
    signalBus.Fire(ScreenShowSignal{this});
    return true;
  }
  // False when the screen is hidden already; otherwise it is now Hide and invisible.
  bool MarkHidden() {
    if (screenStatus_ == screens::ScreenStatus::Hide)
      return false;
    screenStatus_ = screens::ScreenStatus::Hide;
    if (TView* view = View.Get())
      view->Hide();
    return true;
  }
  async::Task<> OpenTheView() {
    if (TView* view = View.Get())
      co_await view->Open().WithCancellation(Lifetime());
  }
  async::Task<> CloseTheView() {
    if (TView* view = View.Get())
      co_await view->Close().WithCancellation(Lifetime());
  }

  di::SignalBus& signalBus;

 private:
  async::Task<> WaitForViewReady() {
    co_await async::WaitUntil([this] { return !View || View->IsReadyToUse(); }, Lifetime());
    if (View)
      OnViewReady();
  }

  std::string screenId_;
  bool isClosePrevious_ = false;
  screens::ScreenStatus screenStatus_ = screens::ScreenStatus::Closed;
  Subscription viewDestroyed_;
  CancellationSource lifetime_;
};

}  // namespace zorrel::screens
