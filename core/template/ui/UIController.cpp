/*
 * Keeps the current controller and a registry of its pages in per-run state, and takes pages
 * through show and hide. Initialise must run first, since it fills the registry and caches page
 * components; InitialisePages then sets the pages up and hides them. Showing starts a page's
 * animation and enables its canvas. Hiding stores the caller's callback and starts the animation,
 * whose end must come back through OnPageClosed to disable the canvas, notify listeners and run
 * that callback.
 */
#include "core/template/ui/UIController.h"

#include <fmt/format.h>

#include <cmath>

#include "core/template/ui/CurrencyCloud.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::core {

namespace {

// Placed in scenes: the pages it registers are set there.
[[maybe_unused]] const bool kUIControllerRegistered =
    (engine::ComponentRegistry::Global().Register<UIController>(), true);

// What the controller keeps for the run; cleared when the current controller is destroyed.
struct UIControllerState {
  engine::Ref<UIController> uiController;
  std::map<std::type_index, engine::Ref<UIPage>> pagesLink;
  std::map<std::type_index, SimpleCallback> pendingPageClosedCallbacks;
  bool isTablet = false;
  engine::Ref<ui::Canvas> mainCanvas;
  engine::Ref<ui::CanvasScaler> canvasScaler;
  engine::Ref<render::Camera> mainCamera;
  UIController::OnPageOpenedCallback OnPageOpenedEvent;
  UIController::OnPageOpenedCallback OnPageOpenedAnimationEvent;
  UIController::OnPageClosedCallback OnPageClosedEvent;

  void Clear() {
    uiController.Reset();
    pagesLink.clear();
    pendingPageClosedCallbacks.clear();
    mainCanvas.Reset();
    canvasScaler.Reset();
    mainCamera.Reset();
    OnPageOpenedEvent.Clear();
    OnPageOpenedAnimationEvent.Clear();
    OnPageClosedEvent.Clear();
  }
};

UIControllerState& State() {
  return engine::Host::Current().Get<UIControllerState>();
}

// The parameter refers to a polymorphic type, so typeid gives the page's runtime class, the key
// that GetPage<T> looks up with typeid(T). Asking for a base class of a placed page finds nothing.
std::type_index TypeOf(const UIPage& page) {
  return typeid(page);
}

}  // namespace

void UIPage::Unload() {
  DisableCanvas();
}

void UIPage::CacheComponents() {
  canvas = GetComponent<ui::Canvas>();
  graphicRaycaster = GetComponent<ui::GraphicRaycaster>();
}

void UIPage::EnableCanvas() {
  isPageDisplayed = true;
  if (ui::Canvas* found = canvas.Get())
    found->SetEnabled(true);
}

void UIPage::DisableCanvas() {
  isPageDisplayed = false;
  if (ui::Canvas* found = canvas.Get())
    found->SetEnabled(false);
}

void UIController::Initialise() {
  UIControllerState& state = State();
  state.uiController = this;
  state.mainCanvas = GetComponent<ui::Canvas>();
  state.canvasScaler = GetComponent<ui::CanvasScaler>();
  state.isTablet =
      GetTabletStage(render::Screen::width(), render::Screen::height(), render::Screen::dpi());
  state.mainCamera = render::Camera::main();
  if (ui::CanvasScaler* scaler = state.canvasScaler.Get())
    scaler->matchWidthOrHeight = state.isTablet ? 1.0f : 0.0f;
  // Lets Initialise run again; without this the second run would report the pages as placed twice.
  state.pagesLink.clear();
  for (const auto& ref : pages) {
    UIPage* page = ref.Get();
    if (page == nullptr)
      continue;
    page->CacheComponents();
    // emplace keeps the first page of a type; a second one can't be reached by type, though
    // InitialisePages still sets it up and hides it.
    const auto [it, added] = state.pagesLink.emplace(TypeOf(*page), page);
    if (!added) {
      engine::Debug::LogError(
          fmt::format("[UI Controller]: Page {0} is placed twice!", page->gameObject().name()));
    }
  }
}

void UIController::InitialisePages() {
  for (const auto& ref : pages) {
    if (UIPage* page = ref.Get()) {
      page->Initialise();
      // Relies on the canvas cached by UIController::Initialise; without that cache the flag would
      // change but the canvas would stay as it was.
      page->DisableCanvas();
    }
  }
  if (CurrencyCloud* cloud = currencyCloud.Get())
    cloud->Initialise();
  if (NotchSaveArea* area = notchSaveArea.Get())
    area->Refresh();
}

void UIController::RefreshSafeAreas() {
  if (!engine::Application::isPlaying())
    return;
  if (NotchSaveArea* area = notchSaveArea.Get())
    area->Refresh();
}

UIPage* UIController::FindPage(std::type_index type) {
  UIControllerState& state = State();
  const auto it = state.pagesLink.find(type);
  UIPage* page = it == state.pagesLink.end() ? nullptr : it->second.Get();
  if (page == nullptr)
    engine::Debug::LogError(
        fmt::format("[UI Controller]: Page {0} isn't registered!", type.name()));
  return page;
}

void UIController::ShowPage(std::type_index type) {
  UIPage* page = FindPage(type);
  if (page == nullptr || page->IsPageDisplayed())
    return;
  page->PlayShowAnimation();
  // The animation has started while IsPageDisplayed was still false. The raycaster is switched on
  // below because HidePage turns it off.
  page->EnableCanvas();
  if (ui::GraphicRaycaster* raycaster = page->GraphicRaycaster())
    raycaster->SetEnabled(true);
}

// A page that is missing or already hidden has no animation to wait for, so the callback runs at
// once and a caller chained on it isn't left waiting. Otherwise the page counts as displayed until
// OnPageClosed.
void UIController::HidePage(std::type_index type, SimpleCallback onPageClosed) {
  UIPage* page = FindPage(type);
  if (page == nullptr || !page->IsPageDisplayed()) {
    if (onPageClosed)
      onPageClosed();
    return;
  }
  // Stored before the animation starts, since one that ends at once would call OnPageClosed from
  // inside PlayHideAnimation and find no callback.
  State().pendingPageClosedCallbacks[type] = std::move(onPageClosed);
  if (ui::GraphicRaycaster* raycaster = page->GraphicRaycaster())
    raycaster->SetEnabled(false);
  page->PlayHideAnimation();
}

void UIController::OnPageOpenedAnimation(UIPage& page) {
  State().OnPageOpenedAnimationEvent.Invoke(page, TypeOf(page));
}

void UIController::OnPageOpened(UIPage& page) {
  State().OnPageOpenedEvent.Invoke(page, TypeOf(page));
}

void UIController::OnPageClosed(UIPage& page) {
  // Comes before the event and the callback, so both see the page as hidden and can show it again
  // without ShowPage returning early.
  page.DisableCanvas();
  const std::type_index type = TypeOf(page);
  State().OnPageClosedEvent.Invoke(page, type);
  // The callback may hide or show pages again, so take it out before running it.
  auto& pending = State().pendingPageClosedCallbacks;
  const auto it = pending.find(type);
  if (it == pending.end())
    return;
  SimpleCallback callback = std::move(it->second);
  pending.erase(it);
  if (callback)
    callback();
}

// Displayed pages go straight to Unload instead of HidePage, so no callback is stored and no hide
// animation is started from here. An override of Unload must not change the registry while the
// loop walks it.
void UIController::ResetPages() {
  UIControllerState& state = State();
  if (!state.uiController.IsAlive())
    return;
  for (const auto& [type, ref] : state.pagesLink) {
    UIPage* page = ref.Get();
    if (page != nullptr && page->IsPageDisplayed())
      page->Unload();
  }
}

glm::vec3 UIController::FixUIElementToWorld(const engine::Transform& target, glm::vec3 offset) {
  render::Camera* camera = State().mainCamera.Get();
  if (camera == nullptr)
    camera = render::Camera::main();
  glm::vec3 point = target.position() + offset;
  if (camera == nullptr)
    return point;
  const glm::vec3 forward = camera->transform().forward();
  const glm::vec3 nearPlane = camera->transform().position() + forward;
  // Signed distance from the plane one unit in front of the camera. With the camera at the origin
  // facing +z, a point at z = -3 gives -4 and is moved to z = 1, keeping x and y; projecting a
  // point from behind the camera would mirror it.
  const float depth = glm::dot(forward, point - nearPlane);
  if (depth < 0)
    point -= forward * depth;
  const glm::vec3 screen = camera->WorldToScreenPoint(point);
  return {screen.x, screen.y, 0};
}

// Both tests must pass. 2048 x 1536 at 264 dpi is about 9.7 inches with aspect 1.33: a tablet.
// 2400 x 1080 at 400 dpi is about 6.58 inches, but aspect 2.22 makes it a phone. A size or dpi
// that isn't positive, NaN included, counts as a phone.
bool UIController::GetTabletStage(int width, int height, float dpi) {
  if (width <= 0 || height <= 0 || !(dpi > 0))
    return false;
  const float longer = static_cast<float>(std::max(width, height));
  const float shorter = static_cast<float>(std::min(width, height));
  const float aspect = longer / shorter;
  const float diagonal = std::sqrt(std::pow(width / dpi, 2.0f) + std::pow(height / dpi, 2.0f));
  return diagonal > 6.5f && aspect < 1.7f;
}

bool UIController::IsTablet() {
  return State().isTablet;
}
ui::Canvas* UIController::MainCanvas() {
  return State().mainCanvas.Get();
}
ui::CanvasScaler* UIController::CanvasScaler() {
  return State().canvasScaler.Get();
}
UIController* UIController::Current() {
  return State().uiController.Get();
}

Subscription UIController::SubscribeOnPageOpened(
    std::function<void(UIPage&, std::type_index)> call) {
  return State().OnPageOpenedEvent.Subscribe(std::move(call));
}
Subscription UIController::SubscribeOnPageOpenedAnimation(
    std::function<void(UIPage&, std::type_index)> call) {
  return State().OnPageOpenedAnimationEvent.Subscribe(std::move(call));
}
Subscription UIController::SubscribeOnPageClosed(
    std::function<void(UIPage&, std::type_index)> call) {
  return State().OnPageClosedEvent.Subscribe(std::move(call));
}

void UIController::OnDestroy() {
  UIControllerState& state = State();
  // A controller destroyed after its successor ran Initialise must leave the successor's state
  // alone.
  if (state.uiController == this)
    state.Clear();
}

void NotchSaveArea::Refresh() {
  const render::PixelRect area = render::Screen::safeArea();
  const glm::ivec2 screenSize(render::Screen::width(), render::Screen::height());
  const render::ScreenOrientation orientation = render::Screen::orientation();
  if (area == lastSafeArea && screenSize == lastScreenSize && orientation == lastOrientation)
    return;
  lastScreenSize = screenSize;
  lastOrientation = orientation;
  ApplySafeArea(area);
}

void NotchSaveArea::ApplySafeArea(render::PixelRect area) {
  // The raw area is remembered before the conform flags edit it, because Refresh compares it with
  // the raw area from the screen.
  lastSafeArea = area;
  const float width = static_cast<float>(render::Screen::width());
  const float height = static_cast<float>(render::Screen::height());
  if (!ConformX) {
    area.x = 0;
    area.width = width;
  }
  if (!ConformY) {
    area.y = 0;
    area.height = height;
  }
  if (!(width > 0 && height > 0))
    return;
  const glm::vec2 anchorMin(area.x / width, area.y / height);
  // On a 1080 x 2400 screen, an area at (0, 0) of 1080 x 2300 gives (1, 0.958), which keeps the
  // panels below the top inset. anchorMin serves just the check that follows.
  const glm::vec2 anchorMax((area.x + area.width) / width, (area.y + area.height) / height);
  if (anchorMin.x < 0 || anchorMin.y < 0 || anchorMax.x < 0 || anchorMax.y < 0)
    return;
  for (const auto& ref : safePanels) {
    if (ui::RectTransform* panel = ref.Get())
      panel->SetAnchorMax(anchorMax);
  }
}

}  // namespace zorrel::core
