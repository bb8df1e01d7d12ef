// The screen manager of the run: the stack of screens and popups open in the current scene.
// It makes a screen's presenter (in the current scene's container) and its view (from the
// asset library) on the first request for its type, keeps both until a scene load starts or
// the presenter's scene goes, and hides, re-shows or closes the screen below as screens open
// and close. It answers the back key every frame: close the top screen, or ask whether to quit.
//
// The cache owns the presenters; the stack and the current and previous screens share them,
// so none is used after it is gone. The roots and the root canvas are held by weak handle.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/async/CompletionSource.h"
#include "platform/di/Inject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Subscription.h"
#include "screens/IScreenManager.h"
#include "screens/manager/ScreenSignals.h"
#include "screens/scenes/RootUICanvas.h"

namespace zorrel::di {
class SignalBus;
}
namespace zorrel::core {
class ILogService;
class IGameAssets;
}  // namespace zorrel::core

namespace zorrel::screens {

class ScreenManager final : public engine::Component,
                            public IScreenManager,
                            public di::IDisposable {
 public:
  using Interfaces = di::Interfaces<IScreenManager>;

  // The container's injection: keeps the services and subscribes the screen signals.
  void Init(di::SignalBus& signalBus, core::ILogService& logService, core::IGameAssets& gameAssets);
  using InjectMembers = di::Members<&ScreenManager::Init>;
  // Unsubscribes; the project context calls it when it ends.
  void Dispose() override;

  using IScreenManager::GetScreen;
  using IScreenManager::OpenScreen;
  async::Task<IScreenPresenter*> GetScreen(const ScreenType& screenType) override;
  async::Task<IScreenPresenter*> OpenScreen(const ScreenType& screenType) override;
  async::Task<IScreenPresenter*> OpenScreen(const ScreenType& screenType,
                                            ModelOpening opening) override;
  async::Task<> CloseCurrentScreen() override;
  void CloseAllScreen() override;
  async::Task<> CloseAllScreenAsync() override;
  void CleanUpAllScreen() override;

  engine::Transform* CurrentRootScreen() const override { return rootScreen_.Get(); }
  void SetCurrentRootScreen(engine::Transform* root) override { rootScreen_ = root; }
  engine::Transform* CurrentHiddenRoot() const override { return hiddenRoot_.Get(); }
  void SetCurrentHiddenRoot(engine::Transform* root) override { hiddenRoot_ = root; }
  engine::Transform* CurrentOverlayRoot() const override { return overlayRoot_.Get(); }
  void SetCurrentOverlayRoot(engine::Transform* root) override { overlayRoot_ = root; }
  screens::RootUICanvas* RootUICanvas() const override { return rootCanvas_.Get(); }
  void SetRootUICanvas(screens::RootUICanvas* canvas) override { rootCanvas_ = canvas; }
  const rx::ReactiveProperty<IScreenPresenter*>& CurrentActiveScreen() const override {
    return currentActive_;
  }

  static bool CheckScreenIsPopup(const IScreenPresenter& presenter);
  static bool CheckPopupIsOverlay(const IScreenPresenter& presenter);
  void QuitApplication();

  // The stack, bottom first, and the screen that was on top when the current one showed.
  std::vector<IScreenPresenter*> ActiveScreens() const;
  IScreenPresenter* PreviousActiveScreen() const { return previous_.get(); }

  void Update() override;
  void OnDestroy() override { Dispose(); }

 private:
  using Presenter = std::shared_ptr<IScreenPresenter>;
  struct PendingLoad {
    async::CompletionSource<Presenter> done;
  };

  async::Task<Presenter> GetScreenShared(const ScreenType& screenType);
  async::Task<> Instantiate(const ScreenType& screenType, std::shared_ptr<PendingLoad> pending,
                            int epoch);
  // The shared handle of a presenter the manager holds; a non-owning one for a presenter it
  // does not know (shown by code of its own).
  Presenter Hold(IScreenPresenter* presenter) const;
  // The opened presenter while the manager still holds it, else null.
  IScreenPresenter* Opened(const Presenter& presenter) const;
  void SetCurrent(Presenter presenter);
  void Release(Presenter presenter);
  void RemoveFromStack(const IScreenPresenter* presenter);
  engine::Transform* ParentFor(const IScreenPresenter& presenter) const;

  void OnShowScreen(const ScreenShowSignal& signal);
  void OnCloseScreen(const ScreenCloseSignal& signal);
  void OnManualInitScreen(const ManualInitScreenSignal& signal);
  void OnDestroyScreen(const ScreenSelfDestroyedSignal& signal);
  void OnPopupBlurBgShowed();
  void OnSceneUnloaded(engine::Scene scene);

  di::SignalBus* signalBus = nullptr;
  core::ILogService* logService = nullptr;
  core::IGameAssets* gameAssets = nullptr;

  std::vector<Presenter> activeScreens;
  rx::ReactiveProperty<IScreenPresenter*> currentActive_{nullptr};
  Presenter currentHold_;
  Presenter previous_;
  std::unordered_map<std::type_index, Presenter> typeToLoadedScreenPresenter;
  std::unordered_map<std::type_index, std::shared_ptr<PendingLoad>> typeToPendingScreen;
  // The scene whose container made the cached presenters.
  engine::Scene presenterScene_;
  // Bumped by every clean-up: a load started before it ends in nothing.
  int epoch_ = 0;
  // Presenters let go during a signal live to the next frame, so none goes mid-call.
  std::vector<Presenter> released_;

  engine::Ref<engine::Transform> rootScreen_;
  engine::Ref<engine::Transform> hiddenRoot_;
  engine::Ref<engine::Transform> overlayRoot_;
  engine::Ref<screens::RootUICanvas> rootCanvas_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace zorrel::screens
