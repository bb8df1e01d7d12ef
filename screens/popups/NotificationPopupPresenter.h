// The framework's confirmation popup: a title, a text and either one close button or the
// notice and cancel buttons, each with the caller's callback. The screen manager opens it to ask
// whether to quit. Its view shows it over every other screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/sound/IAudioManager.h"
#include "platform/di/Inject.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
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

// The view under the key "UIPopupNotice". The two texts carry a QuorText; `noticeObj` holds the
// notice and cancel buttons of a question, `closeObj` the one button of a message.
class NotificationPopupUIView final : public BaseView {
 public:
  engine::Ref<ui::Text> txtTitle;
  engine::Ref<ui::Text> txtContent;
  engine::Ref<ui::Button> btnOk;
  engine::Ref<ui::Button> btnOkNotice;
  engine::Ref<ui::Button> btnCancel;
  engine::Ref<engine::GameObject> noticeObj;
  engine::Ref<engine::GameObject> closeObj;

  ui::Text* TxtTitle() const { return txtTitle.Get(); }
  ui::Text* TxtContent() const { return txtContent.Get(); }
  ui::Button* BtnOk() const { return btnOk.Get(); }
  ui::Button* BtnOkNotice() const { return btnOkNotice.Get(); }
  ui::Button* BtnCancel() const { return btnCancel.Get(); }
  engine::GameObject* NoticeObj() const { return noticeObj.Get(); }
  engine::GameObject* CloseObj() const { return closeObj.Get(); }
};
ZORREL_REFLECT_CLASS(NotificationPopupUIView, (reflect::Base<BaseView>), txtTitle, txtContent,
                     btnOk, btnOkNotice, btnCancel, noticeObj, closeObj)

inline const bool kNotificationPopupUIViewRegistered =
    (engine::ComponentRegistry::Global().Register<NotificationPopupUIView>(), true);

class NotificationPopupPresenter final
    : public BasePopupPresenter<NotificationPopupUIView, std::shared_ptr<NotificationPopupModel>> {
 public:
  using Inject = di::Inject<di::SignalBus, core::ILogService, core::IAudioManager>;
  NotificationPopupPresenter(di::SignalBus& signalBus, core::ILogService& logService,
                             core::IAudioManager& audioManager)
      : BasePopupPresenter(signalBus, logService), audioManager(audioManager) {}

  const NotificationPopupModel* CurrentModel() const { return Model.get(); }

  using BasePopupPresenter::BindData;
  // Wires the buttons, fills the texts and shows the button group of the model's type.
  async::Task<> BindData(std::shared_ptr<NotificationPopupModel> model) override;

  // Cancel: the click, the close, then the model's close and cancel callbacks.
  void CloseView() override;
  // Drops the button listeners the binding added.
  void Dispose() override;

 private:
  // Each binding wires the buttons afresh: a popup opened again while open (the back key
  // pressed twice) still runs a callback once per press.
  void Init();
  void SetNotificationContent();
  void SwitchMode();
  void OkAction();
  void OkNoticeAction();
  // The click, then the close with its callbacks, then `callback` (read after the close).
  void CloseThenRun(std::function<void()> NotificationPopupModel::*callback);
  void PlayClick();

  core::IAudioManager& audioManager;
  std::vector<Subscription> buttonListeners_;
};
ZORREL_REFLECT_CLASS(NotificationPopupPresenter,
                     (screens::PopupInfoAttribute("UIPopupNotice", true, false, true)))

}  // namespace zorrel::screens
