// The blurred still behind the popup that opened last: when a popup shows, the blur source takes
// a picture of the screen below, the blurred image shows it behind the popup's content, and the
// screen below stops drawing. A full-screen button under the popup closes popups that close on a
// tap outside them. One sits in each scene with UI.
#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/di/SceneInjection.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/BlurredBackground.h"
#include "platform/ui/Selectable.h"
#include "screens/base/IScreenPresenter.h"
#include "screens/base/ScreenInfoAttribute.h"
#include "screens/manager/ScreenSignals.h"

namespace zorrel::di {
class SignalBus;
}

namespace zorrel::screens {

class PopupBlurBackgroundManager final : public engine::Component {
 public:
  engine::Ref<ui::BlurredImage> blurImage;  // set in the scene
  engine::Ref<ui::Button> btnClose;         // set in the scene; covers the screen
  engine::Ref<ui::BlurSource> blurSource;   // set in the scene, on the UI camera

  // The container's injection: keeps the bus, follows the popups and wires the close button.
  void Init(di::SignalBus& signalBus);
  using InjectMembers = di::Members<&PopupBlurBackgroundManager::Init>;

  void OnPopupShowed(const PopupShowedSignal& signal);
  void OnPopupHidden(const PopupHiddenSignal& signal);
  void OnCloseButton();
  // The attribute of the popup's class, looked up once per class; null (logged once) for a
  // class that has none.
  const PopupInfoAttribute* GetPopupInfo(const IScreenPresenter& popup);

  // The popup whose blur shows; null when none, or when that popup is gone.
  IScreenPresenter* CurrentPopup() const { return currentPopup.Get(); }

  void OnDestroy() override;

 private:
  // Hides the image, has the source take this frame's picture, and at the end of the frame
  // shows the picture and tells the screen manager that the screen below may stop drawing.
  async::Task<> ShowImageInternal(CancellationToken routine);
  void StopShowImageRoutine();

  PresenterRef currentPopup;
  CancellationSource showImageRoutine;
  di::SignalBus* signalBus = nullptr;
  std::unordered_map<std::type_index, const PopupInfoAttribute*> popupInfoPool;
  std::vector<Subscription> subscriptions_;
};
ZORREL_REFLECT(PopupBlurBackgroundManager, blurImage, btnClose, blurSource)
ZORREL_SCENE_INJECTED(PopupBlurBackgroundManager)

inline const bool kPopupBlurBackgroundManagerRegistered =
    (engine::ComponentRegistry::Global().Register<PopupBlurBackgroundManager>(), true);

}  // namespace zorrel::screens
