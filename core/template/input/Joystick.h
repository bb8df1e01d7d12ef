// The floating on-screen joystick that steers the player: a press outside the UI that drags
// past the drag threshold moves the joystick under the finger, the handle follows within the
// background's radius, and the joystick publishes a normalised input the player reads every
// frame. World-space buttons under the finger take the press first.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Color.h"

namespace zorrel::ui {
class Canvas;
class Image;
class RectTransform;
}  // namespace zorrel::ui
namespace zorrel::render {
class Camera;
}

namespace zorrel::core {

// Whatever steers the player right now; generic code switches it on and off.
class IControlBehavior {
 public:
  virtual ~IControlBehavior() = default;
  virtual void EnableControl() = 0;
  virtual void DisableControl() = 0;
};

class Control {
 public:
  static IControlBehavior* CurrentControl();
  static void SetControl(IControlBehavior* control);
  static void Enable();
  static void Disable();
};

// A button standing in the 3D world, hit through the box collider on its object.
class WorldSpaceButton : public engine::Component {
 public:
  EventSink<> onPointerDown() { return onPointerDown_.Sink(); }
  EventSink<> onPointerUp() { return onPointerUp_.Sink(); }
  EventSink<> onClick() { return onClick_.Sink(); }

  virtual void OnPointerDown() { onPointerDown_.Invoke(); }
  virtual void OnPointerUp() { onPointerUp_.Invoke(); }
  virtual void OnClick() { onClick_.Invoke(); }

  // Distance along the ray to the button's box, when the ray hits it.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float& distance) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Event<> onPointerDown_;
  Event<> onPointerUp_;
  Event<> onClick_;
};

// The world-space buttons that are enabled, and the one the finger pressed.
class WorldSpaceRaycaster {
 public:
  static const std::vector<engine::Ref<WorldSpaceButton>>& Buttons();
  static WorldSpaceButton* PressedButton();
  // The button nearest to the main camera under the screen point gets the press; false when
  // none is there.
  static bool Press(glm::vec2 screenPoint);
  // Pointer-up to the pressed button, then a click when the finger is still over it; it is then
  // forgotten.
  static void Release(glm::vec2 screenPoint);

 private:
  friend class WorldSpaceButton;
  static WorldSpaceButton* Hit(glm::vec2 screenPoint);
};

class Joystick : public engine::Component, public IControlBehavior {
 public:
  using OnJoystickTouchedCallback = Event<>;

  engine::Ref<ui::Image> backgroundImage;
  engine::Ref<ui::Image> handleImage;
  render::Color backgroundActiveColor = render::colors::white;
  render::Color backgroundDisableColor = render::colors::white;
  render::Color handleActiveColor = render::colors::white;
  render::Color handleDisableColor = render::colors::white;
  float handleRange = 1;
  float deadZone = 0;
  bool useTutorial = false;
  engine::Ref<engine::GameObject> pointerTutorial;

  void Initialise(ui::Canvas& canvas);

  glm::vec3 Input() const { return {input.x, input.y, 0}; }
  // The input on the ground plane.
  glm::vec3 FormatInput() const { return {input.x, 0, input.y}; }
  bool IsJoysticTouched() const { return isJoysticTouched; }
  bool IsDragging() const { return isDragging; }

  void ResetInput();
  void EnableControl() override;
  void DisableControl() override;

  static Subscription SubscribeOnJoystickTouched(std::function<void()> call);

  void Update() override;
  void OnDestroy() override;

 private:
  void OnBeginDrag(glm::vec2 pointer);
  void OnDrag(glm::vec2 pointer);
  void OnRelease(glm::vec2 pointer);
  glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPoint) const;
  void Paint(bool active);
  // None for a screen-overlay canvas.
  const render::Camera* CanvasCamera() const;

  engine::Ref<ui::RectTransform> baseRectTransform;
  engine::Ref<ui::RectTransform> background;
  engine::Ref<ui::RectTransform> handle;
  engine::Ref<ui::Canvas> canvas;
  bool isJoysticTouched = false;
  bool canDrag = false;
  glm::vec2 input{0, 0};
  glm::vec2 defaultAnchoredPosition{0, 0};
  bool isTutorialDisplayed = false;
  bool isDragging = false;
  bool isPointerDown = false;
  glm::vec2 pressPos{0, 0};
};
ZORREL_REFLECT(Joystick, backgroundImage, handleImage, handleRange, deadZone, useTutorial,
               pointerTutorial)

}  // namespace zorrel::core
