/*
 * Turns the primary pointer into a direction for the current control and passes presses to buttons
 * in the world. Update follows a press through three stages: pointer down, drag once it has moved
 * far enough, and release. When a drag begins, a world-space button under the pointer takes it;
 * otherwise the stick jumps to the press point and OnDrag sets the input. The current control, the
 * enabled buttons and the pressed one are shared through the host's state. Initialise supplies the
 * canvas, the rects and the rest position, so it comes before any input.
 */
#include "core/template/input/Joystick.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/animation/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Shapes.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::core {

namespace {

[[maybe_unused]] const bool kJoystickRegistered =
    (engine::ComponentRegistry::Global().Register<Joystick>(), true);

// The run's control and world-space buttons; the joystick's entries go with it.
struct ControlState {
  // Not owned. Whoever sets it has to clear it before being destroyed, as Joystick::OnDestroy
  // does.
  IControlBehavior* currentControl = nullptr;
  std::vector<engine::Ref<WorldSpaceButton>> buttons;
  engine::Ref<WorldSpaceButton> pressedButton;
  Event<> onJoystickTouched;
};
ControlState& State() {
  return engine::Host::Current().Get<ControlState>();
}
}  // namespace

IControlBehavior* Control::CurrentControl() {
  return State().currentControl;
}
void Control::SetControl(IControlBehavior* control) {
  State().currentControl = control;
}
void Control::Enable() {
  if (IControlBehavior* control = State().currentControl)
    control->EnableControl();
}
void Control::Disable() {
  if (IControlBehavior* control = State().currentControl)
    control->DisableControl();
}

// A button without an enabled box collider cannot be hit. The distance is what Hit uses to choose
// between overlapping buttons.
bool WorldSpaceButton::Raycast(glm::vec3 origin, glm::vec3 direction, float& distance) const {
  const auto* box = GetComponent<physics::BoxCollider>();
  if (box == nullptr || !box->enabled())
    return false;
  glm::vec3 normal;
  return physics::Raycast(box->Shape(), origin, direction, std::numeric_limits<float>::max(),
                          distance, normal);
}

void WorldSpaceButton::OnEnable() {
  State().buttons.push_back(this);
}

// Also forgets a press in progress, so a later Release sends nothing to a disabled button.
void WorldSpaceButton::OnDisable() {
  ControlState& state = State();
  std::erase(state.buttons, engine::Ref<WorldSpaceButton>(this));
  if (state.pressedButton == this)
    state.pressedButton.Reset();
}

const std::vector<engine::Ref<WorldSpaceButton>>& WorldSpaceRaycaster::Buttons() {
  return State().buttons;
}
WorldSpaceButton* WorldSpaceRaycaster::PressedButton() {
  return State().pressedButton.Get();
}

// Tests the registered buttons and returns the one nearest to the ray's origin, or null without a
// main camera. Other scene objects are not tested, so they do not block a button.
WorldSpaceButton* WorldSpaceRaycaster::Hit(glm::vec2 screenPoint) {
  const render::Camera* camera = render::Camera::main();
  if (camera == nullptr)
    return nullptr;
  const render::Ray ray = camera->ScreenPointToRay(screenPoint);
  WorldSpaceButton* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : State().buttons) {
    WorldSpaceButton* button = ref.Get();
    float distance = 0;
    if (button != nullptr && button->Raycast(ray.origin, ray.direction, distance) &&
        distance < nearestDistance) {
      nearest = button;
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool WorldSpaceRaycaster::Press(glm::vec2 screenPoint) {
  WorldSpaceButton* button = Hit(screenPoint);
  if (button == nullptr)
    return false;
  // Stored before the callback: if OnPointerDown disables the button, OnDisable can still clear
  // the entry.
  State().pressedButton = button;
  button->OnPointerDown();
  return true;
}

void WorldSpaceRaycaster::Release(glm::vec2 screenPoint) {
  WorldSpaceButton* button = State().pressedButton.Get();
  // Cleared before the callbacks, so they already see no pressed button.
  State().pressedButton.Reset();
  if (button == nullptr)
    return;
  engine::Ref<WorldSpaceButton> ref(button);
  button->OnPointerUp();
  // OnPointerUp may destroy the button, so the reference is checked before it is used again. A
  // click also needs the pointer to be released over the same button; sliding off gives the up
  // call alone.
  if (ref.IsAlive() && Hit(screenPoint) == button)
    button->OnClick();
}

// Null for an overlay canvas, whose coordinates are already screen coordinates; the rect
// conversions take null to mean that.
const render::Camera* Joystick::CanvasCamera() const {
  const ui::Canvas* found = canvas.Get();
  if (found == nullptr || found->renderMode == ui::RenderMode::ScreenSpaceOverlay)
    return nullptr;
  return found->eventCamera();
}

void Joystick::Initialise(ui::Canvas& mainCanvas) {
  canvas = mainCanvas;
  baseRectTransform = GetComponent<ui::RectTransform>();
  if (ui::Image* image = backgroundImage.Get()) {
    background = image->rectTransform();
    if (ui::RectTransform* rect = background.Get()) {
      // A centred pivot makes the rect's position its middle. OnDrag measures from that point, and
      // the background lands centred on the press.
      rect->SetPivot({0.5f, 0.5f});
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
  }
  if (ui::Image* image = handleImage.Get()) {
    handle = image->rectTransform();
    if (ui::RectTransform* rect = handle.Get()) {
      rect->SetPivot({0.5f, 0.5f});
      rect->SetAnchoredPosition({0, 0});
    }
  }
  isTutorialDisplayed = useTutorial;
  if (auto* animator = GetComponent<animation::Animator>())
    animator->SetEnabled(useTutorial);
  if (engine::GameObject* pointer = pointerTutorial.Get())
    pointer->SetActive(useTutorial);
  Paint(false);
  // Read after the anchors are set, because the anchored position is relative to them. ResetInput
  // brings the background back here.
  if (ui::RectTransform* rect = background.Get())
    defaultAnchoredPosition = rect->anchoredPosition();
  Control::SetControl(this);
}

void Joystick::Paint(bool active) {
  if (ui::Image* image = backgroundImage.Get())
    image->color = active ? backgroundActiveColor : backgroundDisableColor;
  if (ui::Image* image = handleImage.Get())
    image->color = active ? handleActiveColor : handleDisableColor;
}

void Joystick::ResetInput() {
  isJoysticTouched = false;
  Paint(false);
  if (ui::RectTransform* rect = background.Get())
    rect->SetAnchoredPosition(defaultAnchoredPosition);
  input = {0, 0};
  if (ui::RectTransform* rect = handle.Get())
    rect->SetAnchoredPosition({0, 0});
}

void Joystick::EnableControl() {
  gameObject().SetActive(true);
}

// Clears the press flags as well as the input, so enabling the control again does not resume an
// old drag.
void Joystick::DisableControl() {
  gameObject().SetActive(false);
  isDragging = false;
  isPointerDown = false;
  ResetInput();
}

// Listeners are called when a stick drag begins, not on the first touch, and not when a
// world-space button takes the press.
Subscription Joystick::SubscribeOnJoystickTouched(std::function<void()> call) {
  return State().onJoystickTouched.Subscribe(std::move(call));
}

void Joystick::Update() {
  const input::Pointer& pointer = input::InputSystem::Current().Primary();
  const ui::EventSystem* events = ui::EventSystem::current();
  if (!isPointerDown) {
    // A press that starts over the UI is not taken, so it moves neither the stick nor a
    // world-space button.
    const bool overUi = events != nullptr && events->IsPointerOverGameObject();
    if (pointer.wentDown && !overUi) {
      isPointerDown = true;
      pressPos = pointer.position;
    }
  } else if (!isDragging) {
    if (events != nullptr) {
      const float threshold = static_cast<float>(events->pixelDragThreshold);
      const glm::vec2 moved = pointer.position - pressPos;
      // Compares squares to avoid a root: with a threshold of 10 pixels, a move of (6, 8) gives 36
      // + 64 = 100 and starts the drag. Without an event system no drag starts.
      if (glm::dot(moved, moved) >= threshold * threshold) {
        isDragging = true;
        OnBeginDrag(pointer.position);
      }
    }
  } else {
    OnDrag(pointer.position);
  }
  // Testing pressed as well ends the press even if the frame with wentUp was not seen.
  if (isPointerDown && (pointer.wentUp || !pointer.pressed)) {
    isDragging = false;
    isPointerDown = false;
    OnRelease(pointer.position);
  }
}

// Decides who owns the drag. If a button takes it, canDrag stays false and OnDrag ignores the
// movement until a new drag begins.
void Joystick::OnBeginDrag(glm::vec2 pointer) {
  if (WorldSpaceRaycaster::Press(pointer)) {
    canDrag = false;
    return;
  }
  canDrag = true;
  if (isTutorialDisplayed) {
    isTutorialDisplayed = false;
    if (auto* animator = GetComponent<animation::Animator>())
      animator->SetEnabled(false);
    if (engine::GameObject* tutorial = pointerTutorial.Get())
      tutorial->SetActive(false);
  }
  // The stick is centred on the press point, not the current pointer, so the distance already
  // moved counts as input.
  if (ui::RectTransform* rect = background.Get())
    rect->SetAnchoredPosition(ScreenPointToAnchoredPosition(pressPos));
  Paint(true);
  // Has to be set before OnDrag, which returns at once for an untouched stick.
  isJoysticTouched = true;
  State().onJoystickTouched.Invoke();
  OnDrag(pointer);
}

// Converts the pointer's offset into a vector of length 0 to 1. For a background 200 wide and high
// on a canvas scaled by 2, the radius is 100 units or 200 pixels: 100 pixels to the right gives
// (0.5, 0), and 300 pixels gives 1.5, cut to (1, 0).
void Joystick::OnDrag(glm::vec2 pointer) {
  if (!isJoysticTouched || !canDrag)
    return;
  ui::RectTransform* rect = background.Get();
  if (rect == nullptr)
    return;
  const glm::vec2 centre =
      ui::RectTransformUtility::WorldToScreenPoint(CanvasCamera(), rect->transform().position());
  const glm::vec2 radius = rect->sizeDelta() / 2.0f;
  const float scale = canvas.IsAlive() ? canvas->scaleFactor() : 1.0f;
  const glm::vec2 raw = (pointer - centre) / (radius * scale);
  const float magnitude = glm::length(raw);
  // Values above the dead zone are not rescaled, so the input jumps from zero to just over
  // deadZone.
  if (magnitude <= deadZone) {
    input = {0, 0};
  } else if (magnitude > 1) {
    input = raw / magnitude;
  } else {
    input = raw;
  }
  // The knob is placed in canvas units, so the scale factor is left out here; handleRange sets how
  // far it travels at full input.
  if (ui::RectTransform* knob = handle.Get())
    knob->SetAnchoredPosition(input * radius * handleRange);
}

// Finishes whichever side owned the drag: the pressed button gets its release, or the stick
// returns to rest. A press that never became a drag leaves the stick as it is.
void Joystick::OnRelease(glm::vec2 pointer) {
  if (!canDrag && WorldSpaceRaycaster::PressedButton() != nullptr)
    WorldSpaceRaycaster::Release(pointer);
  if (!isJoysticTouched)
    return;
  isJoysticTouched = false;
  ResetInput();
}

glm::vec2 Joystick::ScreenPointToAnchoredPosition(glm::vec2 screenPoint) const {
  const ui::RectTransform* base = baseRectTransform.Get();
  const ui::RectTransform* rect = background.Get();
  if (base == nullptr || rect == nullptr)
    return screenPoint;
  glm::vec2 local{0, 0};
  // If the point cannot be projected onto the rect, the background stays where it is.
  if (!ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*base, screenPoint,
                                                                    CanvasCamera(), local))
    return rect->anchoredPosition();
  const glm::vec2 size = base->rect().size();
  // Moves the origin from the base's pivot to its lower-left corner, then to the background's
  // anchor. With a base of 1000 by 600 and both pivot and anchor at 0.5, (100, 50) stays (100,
  // 50); with the anchor at 0 it would be (600, 350).
  return local + base->pivot() * size - rect->anchorMax() * size;
}

void Joystick::OnDestroy() {
  ControlState& state = State();
  // If another control has taken over, it and the listeners are left alone.
  if (state.currentControl == this) {
    state.currentControl = nullptr;
    state.onJoystickTouched.Clear();
  }
}

}  // namespace zorrel::core
