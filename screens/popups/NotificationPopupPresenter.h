// The framework's confirmation popup: a title, a text and either one close button or the
// notice and cancel buttons, each with the caller's callback. The screen manager opens it to ask
// whether to quit. Its view shows it over every other screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/di/Inject.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/reflect/Reflect.h"
#include "screens/base/BaseView.h"
#include "screens/base/ScreenInfoAttribute.h"
#include "screens/popups/BasePopupPresenter.h"

namespace zorrel::screens {

enum class NotificationType { Close = 0, Option = 1 };

struct NotificationPopupModel {
  std::string Title;    // a localization key
  std::string Content;  // a localization key
  NotificationType Type = NotificationType::Close;
  std::function<void()> OkAction;
  std::function<void()> OkNoticeAction;
  std::function<void()> CancelAction;
  std::function<void()> CloseAction;
};

// The view under the key "UIPopupNotice"; its texts and buttons come with the popups.
class NotificationPopupUIView final : public BaseView {};
ZORREL_REFLECT_CLASS(NotificationPopupUIView, (reflect::Base<BaseView>))

inline const bool kNotificationPopupUIViewRegistered =
    (engine::ComponentRegistry::Global().Register<NotificationPopupUIView>(), true);

class NotificationPopupPresenter final
    : public BasePopupPresenter<NotificationPopupUIView, std::shared_ptr<NotificationPopupModel>> {
 public:
  using Inject = di::Inject<di::SignalBus, core::ILogService>;
  NotificationPopupPresenter(di::SignalBus& signalBus, core::ILogService& logService)
      : BasePopupPresenter(signalBus, logService) {}

  const NotificationPopupModel* CurrentModel() const { return Model.get(); }

  using BasePopupPresenter::BindData;
  // The popups fill the texts and wire the buttons here.
  async::Task<> BindData(std::shared_ptr<NotificationPopupModel> /*model*/) override { co_return; }
};
ZORREL_REFLECT_CLASS(NotificationPopupPresenter,
                     (screens::PopupInfoAttribute("UIPopupNotice", true, false, true)))

}  // namespace zorrel::screens
