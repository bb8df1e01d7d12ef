// The HUD-level pages of the game (the HUD, the hunting HUD, the welcome-back and revive pages)
// under the main UI canvas: registered by their type, shown and hidden with their own
// animations, with events when they open and close. It also tells a tablet from a phone, turns
// world positions into screen points for markers and fits panels into the notch's safe area.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <typeindex>
#include <vector>

#include "core/template/CoreExtensions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Screen.h"

namespace zorrel::render {
class Camera;
}
namespace zorrel::ui {
class Canvas;
class CanvasScaler;
class GraphicRaycaster;
class RectTransform;
}  // namespace zorrel::ui

namespace zorrel::core {

class CurrencyCloud;
class UIController;

// The base of every page. Its show animation calls UIController::OnPageOpenedAnimation when it
// starts and UIController::OnPageOpened when it ends; its hide animation calls
// UIController::OnPageClosed when it ends.
class UIPage : public engine::Component {
 public:
  virtual void Initialise() = 0;
  virtual void PlayShowAnimation() = 0;
  virtual void PlayHideAnimation() = 0;
  virtual void Unload();

  bool IsPageDisplayed() const { return isPageDisplayed; }
  void SetIsPageDisplayed(bool displayed) { isPageDisplayed = displayed; }
  ui::Canvas* Canvas() const { return canvas.Get(); }
  ui::GraphicRaycaster* GraphicRaycaster() const { return graphicRaycaster.Get(); }

  void CacheComponents();
  void EnableCanvas();
  void DisableCanvas();

 protected:
  bool isPageDisplayed = false;
  engine::Ref<ui::Canvas> canvas;
  engine::Ref<ui::GraphicRaycaster> graphicRaycaster;
};

// Fits the configured panels into the screen's safe area (only the top and right insets).
class NotchSaveArea : public engine::Component {
 public:
  std::vector<engine::Ref<ui::RectTransform>> safePanels;
  bool ConformX = true;
  bool ConformY = true;

  // Applies the safe area again when it, the screen size or the orientation changed.
  void Refresh();
  void ApplySafeArea(render::PixelRect area);

 private:
  render::PixelRect lastSafeArea{};
  glm::ivec2 lastScreenSize{0, 0};
  render::ScreenOrientation lastOrientation = render::ScreenOrientation::AutoRotation;
};

class UIController : public engine::Component {
 public:
  using OnPageOpenedCallback = Event<UIPage&, std::type_index>;
  using OnPageClosedCallback = Event<UIPage&, std::type_index>;

  std::vector<engine::Ref<UIPage>> pages;
  engine::Ref<CurrencyCloud> currencyCloud;
  engine::Ref<NotchSaveArea> notchSaveArea;

  void Initialise();
  void InitialisePages();
  void RefreshSafeAreas();

  // The registered page of type T, or nullptr (logged) when none was placed under the controller.
  template <class T>
  static T* GetPage() {
    return dynamic_cast<T*>(FindPage(typeid(T)));
  }
  template <class T>
  static void ShowPage() {
    ShowPage(typeid(T));
  }
  template <class T>
  static void HidePage(SimpleCallback onPageClosed = {}) {
    HidePage(typeid(T), std::move(onPageClosed));
  }
  static UIPage* FindPage(std::type_index type);
  static void ShowPage(std::type_index type);
  // Each page keeps its own pending close callback: hiding one page while another is closing
  // never runs or loses the other's callback.
  static void HidePage(std::type_index type, SimpleCallback onPageClosed);

  static void OnPageOpenedAnimation(UIPage& page);
  static void OnPageOpened(UIPage& page);
  static void OnPageClosed(UIPage& page);
  static void ResetPages();

  static glm::vec3 FixUIElementToWorld(const engine::Transform& target, glm::vec3 offset);
  // A device with a diagonal above 6.5 inches and an aspect below 1.7 is a tablet.
  static bool GetTabletStage(int width, int height, float dpi);

  static bool IsTablet();
  static ui::Canvas* MainCanvas();
  static ui::CanvasScaler* CanvasScaler();
  static UIController* Current();

  static Subscription SubscribeOnPageOpened(std::function<void(UIPage&, std::type_index)> call);
  static Subscription SubscribeOnPageOpenedAnimation(
      std::function<void(UIPage&, std::type_index)> call);
  static Subscription SubscribeOnPageClosed(std::function<void(UIPage&, std::type_index)> call);

  void OnDestroy() override;
};
ZORREL_REFLECT(UIController, pages)

}  // namespace zorrel::core
