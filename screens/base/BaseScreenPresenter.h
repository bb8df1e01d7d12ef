// The base of every screen presenter: it owns its view, binds data into it, opens, closes, hides
// and destroys it, and reports each change on the signal bus, where the screen manager keeps
// its stack. A presenter outlives many openings of its view; what a binding adds, its Dispose
// removes after every close and hide.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "core/logging/ILogService.h"
#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "screens/base/BaseView.h"
#include "screens/base/IScreenPresenter.h"
#include "screens/manager/ScreenSignals.h"
#include "screens/scenes/SceneDirector.h"

namespace zorrel::screens {

namespace detail {
// The model type of a presenter that has none.
struct NoModel {};
// Logs what happens to a presenter whose view is gone for good.
void LogDestroyedPresenter(const char* operation);
// The "is null" line of a parent that cannot be used.
void LogMissingParent(core::ILogService* logger);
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
    screenId_ =
        SceneDirector::CurrentSceneName() + "/" + std::string(reflect::TypeNamesOf<TView>.Name());
    if (view->IsReadyToUse()) {
      OnViewReady();
      return;
    }
    WaitForViewReady().Forget();
  }

  void SetViewParent(engine::Transform* parent) final {
    if (parent == nullptr || parent->gameObject().IsDestroying()) {
      detail::LogMissingParent(logger_);
      return;
    }
    if (TView* view = View.Get())
      view->transform().SetParent(parent, false);
  }
  engine::Transform* GetViewParent() const final {
    TView* view = View.Get();
    return view ? view->transform().parent() : nullptr;
  }
  engine::Transform* CurrentTransform() const final {
    TView* view = View.Get();
    return view ? &view->transform() : nullptr;
  }
  int ViewSiblingIndex() const final {
    TView* view = View.Get();
    return view ? view->transform().GetSiblingIndex() : -1;
  }
  void SetViewSiblingIndex(int index) final {
    if (TView* view = View.Get())
      view->transform().SetSiblingIndex(index);
  }

  const std::string& ScreenId() const final { return screenId_; }
  bool IsClosePrevious() const override { return isClosePrevious_; }
  screens::ScreenStatus ScreenStatus() const final { return screenStatus_; }

  void Initialize() override {}
  // The container hands the presenter the log service when it makes it.
  void InjectLogger(core::ILogService* logger) { logger_ = logger; }

  async::Task<> OpenViewAsync() override {
    if (IsDestroyed("open"))
      co_return;
    co_await BindData().WithCancellation(Lifetime());
    if (!MarkOpened())
      co_return;  // an open screen opened again only binds again
    co_await OpenTheView();
  }

  async::Task<> CloseViewAsync() override {
    if (IsDestroyed("close") || screenStatus_ == screens::ScreenStatus::Closed)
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
    if (view == nullptr || view->IsDestroying())
      return;
    Dispose();
    view->DestroySelf();
  }

  void OnOverlap() override {}
  void Dispose() override {}
  CancellationToken Lifetime() const final { return lifetime_.Token(); }

 protected:
  virtual void SetIsClosePrevious(bool value) { isClosePrevious_ = value; }
  void SetScreenStatus(screens::ScreenStatus value) { screenStatus_ = value; }

  // Derived presenters call this first, then wire the view's controls.
  void OnViewReady() override {
    viewDestroyed_ = View->AddViewDidDestroy([this] { OnViewDestroyed(); });
  }
  virtual void OnViewDestroyed() { signalBus.Fire(ScreenSelfDestroyedSignal{this}); }

  core::ILogService* Logger() const { return logger_; }

  // A destroyed presenter is opened, closed and hidden no more; the attempt is logged.
  bool IsDestroyed(const char* operation) const {
    if (screenStatus_ != screens::ScreenStatus::Destroyed)
      return false;
    detail::LogDestroyedPresenter(operation);
    return true;
  }

  // Opening and closing, shared with the popup bases. MarkOpened says false when the screen is
  // open already; otherwise it is now Opened and the show signal has gone out.
  bool MarkOpened() {
    if (screenStatus_ == screens::ScreenStatus::Opened)
      return false;
    screenStatus_ = screens::ScreenStatus::Opened;
    signalBus.Fire(ScreenShowSignal{this});
    return true;
  }
  // False when the screen is hidden already (or destroyed); otherwise it is now Hide and
  // invisible.
  bool MarkHidden() {
    if (IsDestroyed("hide") || screenStatus_ == screens::ScreenStatus::Hide)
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
  core::ILogService* logger_ = nullptr;
  CancellationSource lifetime_;
};

namespace detail {
// A model counts as given unless it is an empty callback or a null pointer.
template <class T>
bool IsNullModel(const T& model) {
  if constexpr (!std::is_arithmetic_v<T> && !std::is_enum_v<T> &&
                requires { static_cast<bool>(model); }) {
    return !static_cast<bool>(model);
  } else {
    return false;
  }
}
// The run-time class name of a presenter, for its log lines.
std::string RunTimeClassName(const IScreenPresenter& presenter);
}  // namespace detail

namespace detail {
// The model layer over a presenter base (a screen's or a popup's): the model is kept between
// openings; opening with none (a null pointer, an empty callback) opens with the model held
// before.
template <class Base, class TModel>
class ModelPresenter : public Base, public IScreenPresenterOf<TModel> {
 public:
  ModelPresenter(di::SignalBus& signalBus, core::ILogService& logger)
      : Base(signalBus), Logger(logger) {}

  async::Task<> OpenViewAsync(TModel model) override {
    if (!IsNullModel(model)) {
      Model = std::move(model);
      hasModel_ = true;
    }
    co_await OpenViewAsync();
  }

  // Binds the model first, so an open screen opened again binds its new model.
  async::Task<> OpenViewAsync() override {
    if (this->IsDestroyed("open"))
      co_return;
    if (!hasModel_) {
      Logger.Warning(RunTimeClassName(*this) + " don't have Model!!!");
    } else {
      co_await BindData(Model).WithCancellation(this->Lifetime());
    }
    co_await Base::OpenViewAsync();
  }

  async::Task<> BindData() final { co_return; }
  // Fills the view from the model.
  virtual async::Task<> BindData(TModel model) = 0;

 protected:
  core::ILogService& Logger;
  TModel Model{};

 private:
  bool hasModel_ = false;
};
}  // namespace detail

// The form with a model.
template <class TView, class TModel>
class BaseScreenPresenter : public detail::ModelPresenter<BaseScreenPresenter<TView>, TModel> {
 public:
  using detail::ModelPresenter<BaseScreenPresenter<TView>, TModel>::ModelPresenter;
};

}  // namespace zorrel::screens
