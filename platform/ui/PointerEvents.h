// What the event system tells UI elements about the finger: the pointer's data and the handler
// interfaces a component implements to hear of enter, exit, down, up, click and drags.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace zorrel::render {
class Camera;
}

namespace zorrel::ui {

class Graphic;

struct RaycastResult {
  engine::Ref<engine::GameObject> gameObject;
  Graphic* graphic = nullptr;  // valid for the span of the event
  int sortingOrder = 0;
  int depth = 0;  // draw order within its canvases: higher is drawn later, on top
  glm::vec2 screenPosition{0, 0};
  bool isValid() const { return gameObject.IsAlive(); }
};

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0, 0};
  glm::vec2 delta{0, 0};
  glm::vec2 pressPosition{0, 0};
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  engine::Ref<engine::GameObject> pointerEnter;
  engine::Ref<engine::GameObject> pointerPress;     // the object that took the press
  engine::Ref<engine::GameObject> rawPointerPress;  // what was under the finger
  engine::Ref<engine::GameObject> pointerDrag;      // what drags, if anything
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
  bool used = false;
  void Use() { used = true; }
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// A component that may refuse touches at some points of its rectangle (a mask that clips its
// children); the raycaster asks every one from the graphic up to its canvas.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint,
                                      const render::Camera* camera) const = 0;
};

namespace events {

// Calls `call` on every enabled component of `object` that implements H; true if any did.
template <class H, class Call>
bool Execute(engine::GameObject* object, Call&& call) {
  if (object == nullptr)
    return false;
  bool handled = false;
  std::vector<H*> handlers;
  for (const auto& component : object->components()) {
    if (!component->isActiveAndEnabled())
      continue;
    if (auto* handler = dynamic_cast<H*>(component.get()))
      handlers.push_back(handler);
  }
  for (H* handler : handlers) {
    call(*handler);
    handled = true;
  }
  return handled;
}

// The first object from `object` up to the root that has an enabled H.
template <class H>
engine::GameObject* GetEventHandler(engine::GameObject* object) {
  for (engine::Transform* at = object ? &object->transform() : nullptr; at != nullptr;
       at = at->parent()) {
    for (const auto& component : at->gameObject().components()) {
      if (component->isActiveAndEnabled() && dynamic_cast<H*>(component.get()) != nullptr) {
        return &at->gameObject();
      }
    }
  }
  return nullptr;
}

// Executes on the first object up the hierarchy that handles H and returns it (or null).
template <class H, class Call>
engine::GameObject* ExecuteHierarchy(engine::GameObject* object, Call&& call) {
  engine::GameObject* handler = GetEventHandler<H>(object);
  Execute<H>(handler, call);
  return handler;
}

}  // namespace events
}  // namespace zorrel::ui
