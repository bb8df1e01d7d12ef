// The base of every popup: a screen that opens over another one. Besides the screen signals it
// tells the popup blur when it shows and when it goes, and it shows its view only at the end of
// the frame in which it opened, once the blur has taken its picture of the screen below.
// BasePopupPresenter<TView, TModel> binds the model its caller opens it with.
#pragma once

#include "screens/base/BaseScreenPresenter.h"

namespace zorrel::screens {

template <class TView, class TModel = detail::NoModel>
class BasePopupPresenter;

template <class TView>
class BasePopupPresenter<TView, detail::NoModel> : public BaseScreenPresenter<TView>,
                                                   public PopupPresenterTag {
  using Base = BaseScreenPresenter<TView>;

 public:
  explicit BasePopupPresenter(di::SignalBus& signalBus) : Base(signalBus) {}

  async::Task<> OpenViewAsync() override {
    if (this->IsDestroyed("open"))
      co_return;
    co_await this->BindData().WithCancellation(this->Lifetime());
    co_await ShowPopup();
  }

  async::Task<> CloseViewAsync() override {
    if (this->IsDestroyed("close") || this->ScreenStatus() == screens::ScreenStatus::Closed)
      co_return;
    this->SetScreenStatus(screens::ScreenStatus::Closed);
    co_await this->CloseTheView();
    this->signalBus.Fire(PopupHiddenSignal{this});
    this->signalBus.Fire(ScreenCloseSignal{this});
    this->Dispose();
  }

  void HideView() override {
    if (!this->MarkHidden())
      return;
    this->signalBus.Fire(PopupHiddenSignal{this});
    this->Dispose();
  }

 protected:
  // After the binding: Opened, the show signals, the end of the frame, then the view opens.
  async::Task<> ShowPopup() {
    if (!this->MarkOpened())
      co_return;
    this->signalBus.Fire(PopupShowedSignal{this});
    co_await async::WaitForEndOfFrame(this->Lifetime());
    co_await this->OpenTheView();
  }
};

// The form with a model, kept as a screen's is.
template <class TView, class TModel>
class BasePopupPresenter : public detail::ModelPresenter<BasePopupPresenter<TView>, TModel> {
 public:
  using detail::ModelPresenter<BasePopupPresenter<TView>, TModel>::ModelPresenter;
};

}  // namespace zorrel::screens
