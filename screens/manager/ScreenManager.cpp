/*
 * A request goes by type through the cache, then joins a load already running, and only then
 * starts one. Opening or closing the presenter fires signals that call back into the handlers
 * here, which keep the stack, the current and the previous screen in step. Since those handlers
 * can run inside the presenter's own calls, the references they give up go through Release and are
 * freed by the next Update. A clean-up empties the lot and moves epoch_ on, which turns loads
 * still under way into null results.
 */
#include "screens/manager/ScreenManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/assets/IGameAssets.h"
#include "core/logging/ILogService.h"
#include "core/reflection/ContainerUtils.h"
#include "platform/async/WhenAll.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "screens/popups/NotificationPopupPresenter.h"

namespace zorrel::screens {

namespace {

// The view component of an instantiated view object.
IScreenView* FindView(engine::GameObject& object) {
  std::vector<engine::Component*> components;
  object.GetComponents(components);
  for (engine::Component* component : components) {
    if (auto* view = dynamic_cast<IScreenView*>(component))
      return view;
  }
  return nullptr;
}

}  // namespace

void ScreenManager::Init(di::SignalBus& bus, core::ILogService& log, core::IGameAssets& assets) {
  signalBus = &bus;
  logService = &log;
  gameAssets = &assets;
  subscriptions_.clear();
  subscriptions_.push_back(
      bus.Subscribe<StartLoadingNewSceneSignal>([this] { CleanUpAllScreen(); }));
  subscriptions_.push_back(
      bus.Subscribe<ScreenShowSignal>([this](const ScreenShowSignal& s) { OnShowScreen(s); }));
  subscriptions_.push_back(
      bus.Subscribe<ScreenCloseSignal>([this](const ScreenCloseSignal& s) { OnCloseScreen(s); }));
  subscriptions_.push_back(bus.Subscribe<ManualInitScreenSignal>(
      [this](const ManualInitScreenSignal& s) { OnManualInitScreen(s); }));
  subscriptions_.push_back(bus.Subscribe<ScreenSelfDestroyedSignal>(
      [this](const ScreenSelfDestroyedSignal& s) { OnDestroyScreen(s); }));
  subscriptions_.push_back(
      bus.Subscribe<PopupBlurBgShowedSignal>([this] { OnPopupBlurBgShowed(); }));
  // Presenters belong to their scene, also when it goes without a load of the director.
  subscriptions_.push_back(engine::SceneManager::sceneUnloaded().Subscribe(
      [this](engine::Scene scene) { OnSceneUnloaded(scene); }));
}

void ScreenManager::Dispose() {
  subscriptions_.clear();
}

bool ScreenManager::CheckScreenIsPopup(const IScreenPresenter& presenter) {
  return dynamic_cast<const PopupPresenterTag*>(&presenter) != nullptr;
}

bool ScreenManager::CheckPopupIsOverlay(const IScreenPresenter& presenter) {
  // The lookup below asks for popup info, and the static_cast to PopupInfoAttribute relies on
  // that, so other screens must leave here.
  if (!CheckScreenIsPopup(presenter))
    return false;
  const auto* info = detail::FindScreenInfo(reflect::Registry::Find(typeid(presenter)), true);
  return info != nullptr && static_cast<const PopupInfoAttribute*>(info)->IsOverlay();
}

void ScreenManager::QuitApplication() {
  engine::Application::Quit();
}

std::vector<IScreenPresenter*> ScreenManager::ActiveScreens() const {
  std::vector<IScreenPresenter*> stack;
  for (const Presenter& p : activeScreens)
    stack.push_back(p.get());
  return stack;
}

// ---- Getting and opening --------------------------------------------------------------------

async::Task<IScreenPresenter*> ScreenManager::GetScreen(const ScreenType& screenType) {
  Presenter presenter = co_await GetScreenShared(screenType);
  co_return presenter.get();
}

async::Task<ScreenManager::Presenter> ScreenManager::GetScreenShared(const ScreenType& screenType) {
  if (!screenType.isScreenPresenter || screenType.create == nullptr) {
    throw std::invalid_argument("The provided type " + screenType.name +
                                " does not implement IScreenPresenter.");
  }
  if (auto cached = typeToLoadedScreenPresenter.find(screenType.type);
      cached != typeToLoadedScreenPresenter.end())
    co_return cached->second;
  std::shared_ptr<PendingLoad> pending;
  if (auto found = typeToPendingScreen.find(screenType.type); found != typeToPendingScreen.end()) {
    pending = found->second;
  } else {
    pending = std::make_shared<PendingLoad>();
    // The entry goes in before the load starts: a load that fails at once erases it on its way
    // out, and an entry added afterwards would stay and hand the same failure to later requests.
    typeToPendingScreen[screenType.type] = pending;
    Instantiate(screenType, pending, epoch_).Forget();
  }
  co_return co_await pending->done.Wait(Lifetime());
}

// Reports through pending->done, as nobody awaits this task itself. At the end it erases its map
// entry only if that is still its own: after a clean-up, a new request for the type may have put a
// newer load there.
async::Task<> ScreenManager::Instantiate(const ScreenType& screenType,
                                         std::shared_ptr<PendingLoad> pending, int epoch) {
  try {
    if (screenType.info == nullptr)
      throw std::invalid_argument("The screen " + screenType.name + " has no screen attribute");
    di::Container& container = core::ContainerUtils::GetCurrentContainer();
    engine::Scene scene;
    if (auto& context = core::ContainerUtils::currentSceneContext(); context.IsAlive())
      scene = context->gameObject().scene();
    Presenter presenter(screenType.create(container));
    // Set before the wait, so that this scene's unloading during the load reaches
    // CleanUpAllScreen. Without a live scene context it is a default Scene, and OnSceneUnloaded
    // then skips it.
    presenterScene_ = scene;
    const std::string key(screenType.info->AddressableScreenPath());
    auto handle = gameAssets->LoadAssetAsync<engine::GameObject>(key, true, "");
    if (!handle.IsValid())
      throw std::runtime_error("The view " + key + " could not be loaded");
    std::shared_ptr<engine::GameObject> prefab =
        co_await handle.Task().WithCancellation(Lifetime());
    if (prefab == nullptr)
      throw std::runtime_error("The view " + key + " is not an object template");
    // A load begun at epoch 2 that lives through one clean-up finds epoch 3: the numbers differ,
    // its waiters get null, and OpenScreen logs that and returns null.
    if (epoch == epoch_) {
      // Its scene is still current: the view goes under the current roots.
      engine::Transform* parent =
          screenType.IsOverlayPopup() ? CurrentOverlayRoot() : CurrentRootScreen();
      engine::GameObject& object = engine::Instantiate(*prefab, parent, false);
      if (IScreenView* view = FindView(object)) {
        presenter->SetView(*view);
      } else {
        engine::Debug::LogError("[ScreenManager] The view " + key + " has no screen view");
      }
      // Cached before the result is set, because Opened looks the presenter up here once a waiter
      // resumes, and because the next line moves the local pointer away.
      typeToLoadedScreenPresenter[screenType.type] = presenter;
      pending->done.TrySetResult(std::move(presenter));
    } else {
      pending->done.TrySetResult(nullptr);  // its scene is gone: nothing of it is made
    }
  } catch (const async::Canceled&) {
    pending->done.TrySetCanceled();
    throw;
  } catch (...) {
    pending->done.TrySetException(std::current_exception());
  }
  // A failed load is forgotten too, so a later request loads again.
  if (auto found = typeToPendingScreen.find(screenType.type);
      found != typeToPendingScreen.end() && found->second == pending)
    typeToPendingScreen.erase(found);
}

async::Task<IScreenPresenter*> ScreenManager::OpenScreen(const ScreenType& screenType) {
  Presenter presenter = co_await GetScreenShared(screenType);
  if (presenter == nullptr) {
    engine::Debug::LogError("The " + screenType.name + " screen does not exist");
    co_return nullptr;
  }
  try {
    // Cancellation goes on to the caller; another std::exception is logged, and the caller still
    // gets the presenter as long as the cache holds it.
    co_await presenter->OpenViewAsync();
  } catch (const async::Canceled&) {
    throw;
  } catch (const std::exception& error) {
    engine::Debug::LogException(error.what());
  }
  co_return Opened(presenter);
}

async::Task<IScreenPresenter*> ScreenManager::OpenScreen(const ScreenType& screenType,
                                                         ModelOpening opening) {
  Presenter presenter = co_await GetScreenShared(screenType);
  if (presenter == nullptr) {
    engine::Debug::LogError("The " + screenType.name + " screen does not exist");
    co_return nullptr;
  }
  if (!opening.fits(*presenter))
    throw InvalidCastException("The " + screenType.name + " screen takes another model");
  // OnCloseScreen leaves a closed view under the hidden root, so a cached screen that opens again
  // must first come back under the screen or overlay root.
  presenter->SetViewParent(ParentFor(*presenter));
  try {
    co_await opening.open(*presenter);
  } catch (const async::Canceled&) {
    throw;
  } catch (const std::exception& error) {
    engine::Debug::LogException(error.what());
  }
  co_return Opened(presenter);
}

IScreenPresenter* ScreenManager::Opened(const Presenter& presenter) const {
  // A scene load during the opening let go of it: the caller gets none rather than a presenter
  // that goes with this call.
  for (const auto& [type, p] : typeToLoadedScreenPresenter) {
    if (p == presenter)
      return p.get();
  }
  return nullptr;
}

// ---- Closing --------------------------------------------------------------------------------

async::Task<> ScreenManager::CloseCurrentScreen() {
  if (activeScreens.empty())
    co_return;
  // An own copy, because the close signal can take the presenter off the stack while this
  // coroutine still waits on it.
  Presenter top = activeScreens.back();
  co_await top->CloseViewAsync();
}

void ScreenManager::CloseAllScreen() {
  // The stack is emptied first. With A, B and C open, closing C on a full stack would make
  // OnCloseScreen bring back B; on an empty one it finds nothing below to show.
  std::vector<Presenter> closing = std::exchange(activeScreens, {});
  for (const Presenter& screen : closing) {
    Release(screen);
    screen->CloseViewAsync().Forget();
  }
  SetCurrent(nullptr);
  Release(std::exchange(previous_, nullptr));
}

async::Task<> ScreenManager::CloseAllScreenAsync() {
  std::vector<Presenter> closing = std::exchange(activeScreens, {});
  std::vector<async::Task<>> closes;
  closes.reserve(closing.size());
  for (const Presenter& screen : closing)
    closes.push_back(screen->CloseViewAsync());
  SetCurrent(nullptr);
  Release(std::exchange(previous_, nullptr));
  co_await async::WhenAll(std::move(closes));
}

void ScreenManager::CleanUpAllScreen() {
  for (Presenter& screen : activeScreens)
    Release(std::move(screen));
  activeScreens.clear();
  SetCurrent(nullptr);
  Release(std::exchange(previous_, nullptr));
  for (auto& [type, presenter] : typeToLoadedScreenPresenter) {
    if (presenter->ScreenStatus() == ScreenStatus::Opened)
      presenter->Dispose();
    Release(std::move(presenter));
  }
  typeToLoadedScreenPresenter.clear();
  // Loads of the scene that is left end in nothing; the new scene loads its own.
  typeToPendingScreen.clear();
  presenterScene_ = {};
  ++epoch_;
}

void ScreenManager::OnSceneUnloaded(engine::Scene scene) {
  // A clean-up resets presenterScene_. When the old scene unloads after a load that began with the
  // signal, this usually holds the default value or the new scene, so the new scene's presenters
  // are left alone.
  if (presenterScene_ != engine::Scene() && scene == presenterScene_)
    CleanUpAllScreen();
}

// ---- The stack ------------------------------------------------------------------------------

ScreenManager::Presenter ScreenManager::Hold(IScreenPresenter* presenter) const {
  if (presenter == nullptr)
    return nullptr;
  for (const Presenter& p : activeScreens) {
    if (p.get() == presenter)
      return p;
  }
  for (const auto& [type, p] : typeToLoadedScreenPresenter) {
    if (p.get() == presenter)
      return p;
  }
  if (currentHold_.get() == presenter)
    return currentHold_;
  // Aliases an empty pointer: get() gives the presenter, use_count() is 0, and dropping the handle
  // deletes nothing.
  return Presenter(Presenter(), presenter);  // not ours: its owner keeps it
}

void ScreenManager::SetCurrent(Presenter presenter) {
  IScreenPresenter* raw = presenter.get();
  Release(std::exchange(currentHold_, std::move(presenter)));
  currentActive_.SetValue(raw);
}

void ScreenManager::Release(Presenter presenter) {
  // A count of 0 marks a non-owning handle from Hold. It is not parked, since its owner may delete
  // the presenter before the next frame.
  if (presenter && presenter.use_count() > 0)
    released_.push_back(std::move(presenter));
}

void ScreenManager::RemoveFromStack(const IScreenPresenter* presenter) {
  // One match is enough: OnShowScreen takes a presenter out before pushing it, so it is in the
  // stack at most once. An unknown or null one changes nothing.
  auto it = std::find_if(activeScreens.begin(), activeScreens.end(),
                         [presenter](const Presenter& p) { return p.get() == presenter; });
  if (it == activeScreens.end())
    return;
  Release(std::move(*it));
  activeScreens.erase(it);
}

engine::Transform* ScreenManager::ParentFor(const IScreenPresenter& presenter) const {
  return CheckPopupIsOverlay(presenter) ? CurrentOverlayRoot() : CurrentRootScreen();
}

void ScreenManager::OnShowScreen(const ScreenShowSignal& signal) {
  Presenter shown = Hold(signal.ScreenPresenter);
  if (shown == nullptr)
    return;
  // With A current and B showing, previous_ becomes A and the current screen B. A is read here,
  // before SetCurrent replaces it.
  Release(std::exchange(previous_, currentHold_));
  SetCurrent(shown);
  shown->SetViewParent(ParentFor(*shown));
  // Showing a screen again moves it to the top: [A, B] with A shown becomes [B, A], not [A, B, A].
  RemoveFromStack(shown.get());
  activeScreens.push_back(shown);
  // A local copy, since the calls below can fire signals that come back into this class and change
  // previous_.
  Presenter below = previous_;
  if (below == nullptr || below == shown)
    return;
  if (shown->IsClosePrevious()) {
    Release(std::exchange(previous_, nullptr));
    // The screen below is no longer on top, so its close signal just takes it off the stack and
    // leaves the one shown here current.
    below->CloseViewAsync().Forget();
    return;
  }
  below->OnOverlap();
  // A popup leaves the view below visible for now; OnPopupBlurBgShowed hides it once the blur
  // background is up.
  if (!CheckScreenIsPopup(*shown))
    below->HideView();
}

void ScreenManager::OnCloseScreen(const ScreenCloseSignal& signal) {
  IScreenPresenter* closed = signal.ScreenPresenter;
  Presenter keep = Hold(closed);
  if (!activeScreens.empty() && activeScreens.back().get() == closed) {
    // Cleared before the screen below returns: OnShowScreen copies the current screen into
    // previous_, and the closing one would otherwise be overlapped, hidden or closed as the screen
    // below.
    SetCurrent(nullptr);
    RemoveFromStack(closed);
    if (!activeScreens.empty()) {
      Presenter top = activeScreens.back();
      // A top that is still Opened, as under a popup without blur, need not open again; calling
      // the show handler directly makes it current.
      if (top->ScreenStatus() != ScreenStatus::Opened) {
        top->OpenViewAsync().Forget();
      } else {
        OnShowScreen(ScreenShowSignal{top.get()});
      }
    }
  } else {
    RemoveFromStack(closed);
  }
  if (closed != nullptr)
    closed->SetViewParent(CurrentHiddenRoot());
  Release(std::move(keep));
}

void ScreenManager::OnPopupBlurBgShowed() {
  Presenter below = previous_;
  if (below != nullptr && below->ScreenStatus() != ScreenStatus::Hide)
    below->HideView();
}

void ScreenManager::OnDestroyScreen(const ScreenSelfDestroyedSignal& signal) {
  IScreenPresenter* destroyed = signal.ScreenPresenter;
  if (destroyed == nullptr)
    return;
  Presenter keep = Hold(destroyed);
  if (previous_.get() == destroyed)
    Release(std::exchange(previous_, nullptr));
  // The lookup goes by the object's runtime type, and the address check keeps the entry when
  // another instance of that type is cached. Once it is erased, the next request loads the screen
  // afresh.
  if (auto cached = typeToLoadedScreenPresenter.find(typeid(*destroyed));
      cached != typeToLoadedScreenPresenter.end() && cached->second.get() == destroyed) {
    Release(std::move(cached->second));
    typeToLoadedScreenPresenter.erase(cached);
  }
  RemoveFromStack(destroyed);
  Release(std::move(keep));
}

void ScreenManager::OnManualInitScreen(const ManualInitScreenSignal& signal) {
  IScreenPresenter* presenter = signal.ScreenPresenter;
  if (presenter == nullptr || typeToLoadedScreenPresenter.contains(typeid(*presenter)))
    return;
  // For a presenter the manager does not hold yet this is a non-owning entry, which stays until
  // ScreenSelfDestroyedSignal or a clean-up removes it.
  typeToLoadedScreenPresenter[typeid(*presenter)] = Hold(presenter);
  const auto* info = detail::FindScreenInfo(reflect::Registry::Find(typeid(*presenter)),
                                            CheckScreenIsPopup(*presenter));
  const std::string path = info ? std::string(info->AddressableScreenPath()) : std::string();
  engine::Transform* root = CurrentRootScreen();
  // The view is expected in the scene already, so the path that serves Instantiate as an asset key
  // is used here as a child path under the root.
  engine::Transform* child = root && !path.empty() ? root->Find(path) : nullptr;
  IScreenView* view = child ? FindView(child->gameObject()) : nullptr;
  if (view == nullptr) {
    logService->Error("The " + path + " object may be not instantiated in the RootUICanvas!!!");
    return;
  }
  presenter->SetView(*view);
  if (signal.IncludingBindData)
    presenter->BindData().Forget();
}

// ---- The back key ---------------------------------------------------------------------------

void ScreenManager::Update() {
  released_.clear();
  if (!input::InputSystem::Current().GetKeyDown(input::KeyCode::Escape))
    return;
  // With one screen left, the key asks about quitting. That question opens as a second entry, so
  // pressing again closes it: the stack goes from 1 to 2 and back to 1.
  if (activeScreens.size() >= 2) {
    engine::Debug::Log("Close last screen");
    Presenter top = activeScreens.back();
    top->CloseViewAsync().Forget();
    Release(std::move(top));
    return;
  }
  engine::Debug::Log("Show popup confirm quit app");
  auto model = std::make_shared<NotificationPopupModel>();
  model->Title = "Are you sure?";
  model->Content = "Do you really want to quit?";
  model->Type = NotificationType::Option;
  model->OkNoticeAction = [this] { QuitApplication(); };
  OpenScreen<NotificationPopupPresenter>(std::move(model)).Forget();
}

}  // namespace zorrel::screens
