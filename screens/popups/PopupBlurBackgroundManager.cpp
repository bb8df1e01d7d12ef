/*
 * Keeps one blurred image and one tap-outside button in step with the popup shown last. A shown
 * popup is recorded, a routine captures the screen and reveals the image at the end of the frame,
 * and the image moves under that popup. A hidden signal undoes this once the recorded popup is no
 * longer open. Init has to run first, since the routine fires its signal through the bus stored
 * there.
 */
#include "screens/popups/PopupBlurBackgroundManager.h"

#include <typeinfo>

#include "platform/async/Waits.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/base/BaseScreenPresenter.h"
#include "screens/base/ScreenType.h"

namespace zorrel::screens {

void PopupBlurBackgroundManager::Init(di::SignalBus& bus) {
  signalBus = &bus;
  subscriptions_.clear();
  subscriptions_.push_back(
      bus.Subscribe<PopupShowedSignal>([this](const PopupShowedSignal& s) { OnPopupShowed(s); }));
  subscriptions_.push_back(
      bus.Subscribe<PopupHiddenSignal>([this](const PopupHiddenSignal& s) { OnPopupHidden(s); }));
  if (ui::Button* button = btnClose.Get())
    subscriptions_.push_back(button->onClick.AddListener([this] { OnCloseButton(); }));
}

void PopupBlurBackgroundManager::OnDestroy() {
  subscriptions_.clear();
  StopShowImageRoutine();
}

const PopupInfoAttribute* PopupBlurBackgroundManager::GetPopupInfo(const IScreenPresenter& popup) {
  // typeid on a reference to a polymorphic object gives the run-time class, so two presenters of
  // one class share a cache entry.
  const std::type_index type = typeid(popup);
  if (auto cached = popupInfoPool.find(type); cached != popupInfoPool.end())
    return cached->second;
  const auto* info = static_cast<const PopupInfoAttribute*>(
      detail::FindScreenInfo(reflect::Registry::Find(typeid(popup)), true));
  if (info == nullptr) {
    engine::Debug::LogWarning("[PopupBlurBackgroundManager] " + detail::RunTimeClassName(popup) +
                              " has no PopupInfoAttribute: no blur and no tap-outside close");
  }
  // A null result is cached too, which limits the warning above to one per class.
  popupInfoPool.emplace(type, info);
  return info;
}

void PopupBlurBackgroundManager::OnPopupShowed(const PopupShowedSignal& signal) {
  if (signal.ScreenPresenter == nullptr)
    return;
  IScreenPresenter& popup = *signal.ScreenPresenter;
  currentPopup = PresenterRef(&popup);
  const PopupInfoAttribute* info = GetPopupInfo(popup);
  if (info != nullptr && info->IsEnableBlur()) {
    // An older popup's routine would switch the image back on after its popup had closed.
    StopShowImageRoutine();
    ShowImageInternal(showImageRoutine.Token()).Forget();
  }
  if (ui::Button* button = btnClose.Get())
    button->gameObject().SetActive(info != nullptr && info->IsCloseWhenTapOutside());
  ui::BlurredImage* image = blurImage.Get();
  engine::Transform* parent = popup.CurrentTransform();
  if (image != nullptr && parent != nullptr) {
    image->transform().SetParent(parent, false);
    image->transform().SetAsFirstSibling();
  }
}

async::Task<> PopupBlurBackgroundManager::ShowImageInternal(CancellationToken routine) {
  // Switched off before the capture, so the previous popup's still does not get into the new
  // picture.
  if (ui::BlurredImage* image = blurImage.Get())
    image->SetEnabled(false);
  if (ui::BlurSource* source = blurSource.Get()) {
    source->RequestCapture();
    source->SetEnabled(true);
  }
  co_await async::WaitForEndOfFrame(routine);
  // The references are read again after the wait, because the components may have been destroyed
  // during it.
  if (ui::BlurSource* source = blurSource.Get())
    source->SetEnabled(false);
  if (ui::BlurredImage* image = blurImage.Get())
    image->SetEnabled(true);
  signalBus->Fire(PopupBlurBgShowedSignal{});
}

void PopupBlurBackgroundManager::StopShowImageRoutine() {
  // Renewing cancels the token a waiting routine holds and leaves a fresh one, so a new routine
  // must take its token after this call.
  showImageRoutine.Renew();
}

void PopupBlurBackgroundManager::OnPopupHidden(const PopupHiddenSignal& /*signal*/) {
  // Only the popup that owns the blur takes it away: A's hiding under B leaves B's blur. A
  // popup that went with its scene's presenters counts as closed.
  if (currentPopup.Is(nullptr))
    return;
  // The recorded popup's status decides, not the signal's argument, so the status must have left
  // Opened before the signal fires. With A opened and then B, hiding A finds B still Opened and
  // returns.
  if (IScreenPresenter* popup = currentPopup.Get();
      popup != nullptr && popup->ScreenStatus() == ScreenStatus::Opened)
    return;
  StopShowImageRoutine();
  if (ui::BlurredImage* image = blurImage.Get()) {
    image->SetEnabled(false);
    image->transform().SetParent(nullptr, false);
  }
  if (ui::Button* button = btnClose.Get())
    button->gameObject().SetActive(false);
  currentPopup = PresenterRef();
}

void PopupBlurBackgroundManager::OnCloseButton() {
  IScreenPresenter* popup = currentPopup.Get();
  if (popup == nullptr)
    return;
  const PopupInfoAttribute* info = GetPopupInfo(*popup);
  if (info != nullptr && info->IsCloseWhenTapOutside())
    popup->CloseView();
}

}  // namespace zorrel::screens
