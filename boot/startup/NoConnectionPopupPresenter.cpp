#include "boot/startup/NoConnectionPopupPresenter.h"

#include <utility>

namespace zorrel::boot {

NoConnectionPopupPresenter::NoConnectionPopupPresenter(di::SignalBus& signalBus,
                                                       core::ILogService& logService)
    : BasePopupPresenter(signalBus, logService) {}

async::Task<> NoConnectionPopupPresenter::BindData(std::function<void()> tryAgainAction) {
  this->tryAgainAction = std::move(tryAgainAction);
  co_return;
}

void NoConnectionPopupPresenter::OnViewReady() {
  BasePopupPresenter::OnViewReady();
  if (ui::Button* button = View->tryAgainBtn.Get())
    tryAgainClick_ = button->onClick.AddListener([this] { OnClickBtnTryAgain(); });
}

void NoConnectionPopupPresenter::OnClickBtnTryAgain() {
  CloseView();
  // The action may open this popup again and bind a new action while it runs: call a copy.
  if (std::function<void()> action = tryAgainAction)
    action();
}

}  // namespace zorrel::boot
