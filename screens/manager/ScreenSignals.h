// The signals of the screen flow: presenters report their opening, closing and destruction on
// the bus, and the screen manager, the popup blur and the scene director react to them at once,
// inside the fire. A signal's presenter is valid for the span of the fire only.
#pragma once

namespace zorrel::screens {

class IScreenPresenter;

struct StartLoadingNewSceneSignal {};
struct FinishLoadingNewSceneSignal {};
struct ScreenCloseSignal {
  IScreenPresenter* ScreenPresenter = nullptr;
};
struct ScreenShowSignal {
  IScreenPresenter* ScreenPresenter = nullptr;
};
struct ManualInitScreenSignal {
  IScreenPresenter* ScreenPresenter = nullptr;
  bool IncludingBindData = false;
};
struct ScreenSelfDestroyedSignal {
  IScreenPresenter* ScreenPresenter = nullptr;
};
struct PopupShowedSignal {
  IScreenPresenter* ScreenPresenter = nullptr;
};
struct PopupHiddenSignal {
  IScreenPresenter* ScreenPresenter = nullptr;
};
struct PopupBlurBgShowedSignal {};

}  // namespace zorrel::screens
