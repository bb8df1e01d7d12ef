// A small UI world for tests: a Host on a fake clock, a 1080 x 1920 screen, an event system and a
// screen-overlay canvas that takes touches. Elements are made under it by name and rectangle.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace zorrel::ui::testing {

class UiTest : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  input::InputSystem& input = input::InputSystem::Current();
  engine::GameObject* eventSystemObject = nullptr;
  Canvas* canvas = nullptr;

  UiTest() {
    render::Screen::SetSize(1080, 1920);
    eventSystemObject = &engine::GameObject::Create("EventSystem");
    eventSystemObject->AddComponent<EventSystem>();
    canvas = &MakeCanvas("Canvas", 0);
  }

  Canvas& MakeCanvas(std::string_view name, int sortingOrder) {
    auto& object = engine::GameObject::Create(name);
    object.AddComponent<RectTransform>();
    auto& made = object.AddComponent<Canvas>();
    made.sortingOrder = sortingOrder;
    object.AddComponent<GraphicRaycaster>();
    return made;
  }

  // An element centred at `center` (canvas pixels from the lower left) of `size`.
  RectTransform& MakeRect(std::string_view name, engine::Transform& parent, glm::vec2 center,
                          glm::vec2 size) {
    auto& object = engine::GameObject::Create(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return rect;
  }

  Button& MakeButton(std::string_view name, engine::Transform& parent, glm::vec2 center,
                     glm::vec2 size = {200, 100}) {
    RectTransform& rect = MakeRect(name, parent, center, size);
    rect.gameObject().AddComponent<Image>();
    return rect.gameObject().AddComponent<Button>();
  }

  engine::Transform& root() { return canvas->transform(); }

  void Frame(int frames = 1) { host.Run(frames, 1.0f / 60); }
  void Tap(glm::vec2 at) {
    input.Down(at);
    Frame();
    input.Up(at);
    Frame();
  }
  void Tap(const RectTransform& rect) { Tap(rect.ScreenPoint()); }
};

}  // namespace zorrel::ui::testing
