// The popup that tells the player there is no connection. Its model is what the try-again
// button does: the connectivity check hands it the failure callbacks waiting for that press.
#pragma once

#include <functional>

#include "boot/startup/NoConnectionPopupView.h"
#include "platform/di/Inject.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "screens/base/ScreenInfoAttribute.h"
#include "screens/popups/BasePopupPresenter.h"

namespace zorrel::boot {

class NoConnectionPopupPresenter final
    : public screens::BasePopupPresenter<NoConnectionPopupView, std::function<void()>> {
 public:
  using Inject = di::Inject<di::SignalBus, core::ILogService>;
  NoConnectionPopupPresenter(di::SignalBus& signalBus, core::ILogService& logService);

  std::function<void()> tryAgainAction;

  using BasePopupPresenter::BindData;
  // Keeps the action for the button; completes at once.
  async::Task<> BindData(std::function<void()> tryAgainAction) override;

 protected:
  void OnViewReady() override;

 private:
  // Closes the popup first, then runs the action when there is one.
  void OnClickBtnTryAgain();

  Subscription tryAgainClick_;
};
ZORREL_REFLECT_CLASS(NoConnectionPopupPresenter,
                     (screens::PopupInfoAttribute("NoConnectionPopupView", true, false, false)))

}  // namespace zorrel::boot
