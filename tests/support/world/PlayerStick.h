// The on-screen stick that moves the player, for actor tests that need the player to start and
// stop as it does in play: an event system, a screen-overlay canvas and a joystick on it, pushed
// and let go through the platform's input. Frames are the test's own to step.
#pragma once

#include <string_view>

#include "core/template/input/Joystick.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::testing {

class PlayerStick {
 public:
  // On a screen and a canvas of its own.
  PlayerStick() : PlayerStick(OwnCanvas()) {}
  // On `canvas`, which covers a 1080 x 1920 screen and has an event system to take touches.
  explicit PlayerStick(ui::Canvas& canvas) {
    ui::RectTransform& area = Rect("Joystick", canvas.transform(), {540, 960}, {1080, 1920});
    joystick = &area.gameObject().AddComponent<core::Joystick>();
    ui::RectTransform& background = Rect("Background", area.transform(), {0, 0}, {200, 200});
    ui::RectTransform& handle = Rect("Handle", background.transform(), {0, 0}, {80, 80});
    for (ui::RectTransform* rect : {&background, &handle}) {
      auto& image = rect->gameObject().AddComponent<ui::Image>();
      image.raycastTarget = false;
      (rect == &background ? joystick->backgroundImage : joystick->handleImage) = &image;
    }
    joystick->Initialise(canvas);
  }

  // The finger goes down; the push follows on a later frame, past the drag threshold.
  void Touch() { input.Down(kPress); }
  void Push() { input.Move(kPress + glm::vec2(100, 0)); }
  void LetGo() { input.Up(kPress); }

  core::Joystick* joystick = nullptr;

 private:
  static constexpr glm::vec2 kPress{540, 600};

  static ui::Canvas& OwnCanvas() {
    render::Screen::SetSize(1080, 1920);
    engine::GameObject::Create("EventSystem").AddComponent<ui::EventSystem>();
    engine::GameObject& object = engine::GameObject::Create("Canvas");
    object.AddComponent<ui::RectTransform>();
    ui::Canvas& canvas = object.AddComponent<ui::Canvas>();
    object.AddComponent<ui::GraphicRaycaster>();
    return canvas;
  }

  static ui::RectTransform& Rect(std::string_view name, engine::Transform& parent, glm::vec2 center,
                                 glm::vec2 size) {
    auto& rect = engine::GameObject::Create(name, parent).AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return rect;
  }

  input::InputSystem& input = input::InputSystem::Current();
};

}  // namespace zorrel::testing
