/*
 * Shows a message or a question in a popup and turns a button press into the model's callbacks. A
 * binding wires the buttons, fills the texts and then picks the button group. A press closes the
 * popup first and runs callbacks afterwards, from a model pointer copied before the close. Parts
 * the view lacks are skipped one by one.
 */
#include "screens/popups/NotificationPopupPresenter.h"

#include "core/sound/IAudioManager.h"
#include "screens/extensions/ExtensionMethod.h"

namespace zorrel::screens {

async::Task<> NotificationPopupPresenter::BindData(
    std::shared_ptr<NotificationPopupModel> /*model: the same object as Model*/) {
  Init();
  SetNotificationContent();
  SwitchMode();
  co_return;
}

void NotificationPopupPresenter::Init() {
  // Cleared ahead of the null check, so a binding without a view keeps no listener of an earlier
  // one.
  buttonListeners_.clear();
  NotificationPopupUIView* view = View.Get();
  if (view == nullptr)
    return;
  if (ui::Button* ok = view->BtnOk())
    buttonListeners_.push_back(ok->onClick.AddListener([this] { OkAction(); }));
  if (ui::Button* notice = view->BtnOkNotice())
    buttonListeners_.push_back(notice->onClick.AddListener([this] { OkNoticeAction(); }));
  if (ui::Button* cancel = view->BtnCancel())
    buttonListeners_.push_back(cancel->onClick.AddListener([this] { CloseView(); }));
}

void NotificationPopupPresenter::SetNotificationContent() {
  NotificationPopupUIView* view = View.Get();
  if (view == nullptr || Model == nullptr)
    return;
  if (ui::Text* title = view->TxtTitle())
    ExtensionMethod::SetTextLocalization(*title, Model->Title);
  if (ui::Text* content = view->TxtContent())
    ExtensionMethod::SetTextLocalization(*content, Model->Content);
}

void NotificationPopupPresenter::SwitchMode() {
  NotificationPopupUIView* view = View.Get();
  if (view == nullptr || Model == nullptr)
    return;
  // Both groups are set on each binding, not just the one to show: after an Option model, a Close
  // model has to switch the notice group off again.
  if (engine::GameObject* notice = view->NoticeObj())
    notice->SetActive(Model->Type == NotificationType::Option);
  if (engine::GameObject* close = view->CloseObj())
    close->SetActive(Model->Type == NotificationType::Close);
}

void NotificationPopupPresenter::CloseView() {
  PlayClick();
  // The callbacks may open another popup with a new model: the one pressed stays alive.
  std::shared_ptr<NotificationPopupModel> model = Model;
  BasePopupPresenter::CloseView();
  if (model == nullptr)
    return;
  if (model->CloseAction)
    model->CloseAction();
  if (model->CancelAction)
    model->CancelAction();
}

void NotificationPopupPresenter::OkAction() {
  CloseThenRun(&NotificationPopupModel::OkAction);
}

void NotificationPopupPresenter::OkNoticeAction() {
  CloseThenRun(&NotificationPopupModel::OkNoticeAction);
}

void NotificationPopupPresenter::CloseThenRun(
    std::function<void()> NotificationPopupModel::*callback) {
  PlayClick();
  std::shared_ptr<NotificationPopupModel> model = Model;
  // This is the override in this class, so with all callbacks set the order is CloseAction,
  // CancelAction, then `callback`.
  CloseView();
  if (model != nullptr && (*model).*callback)
    ((*model).*callback)();
}

void NotificationPopupPresenter::Dispose() {
  BasePopupPresenter::Dispose();
  buttonListeners_.clear();
}

void NotificationPopupPresenter::PlayClick() {
  audioManager.PlaySound("button_click", false, 1, 1, false);
}

}  // namespace zorrel::screens
