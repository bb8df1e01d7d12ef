// The UI's event system: each frame, after the touches are applied, it raycasts the primary
// pointer into the shown canvases and tells the element under the finger about enter, down, up,
// click and drags. A press that moves past the drag threshold becomes a drag and no longer
// clicks. Switching the system off (as screen transitions do) stops all UI input; with no
// event system in the scene nothing takes touches. The current one is the last enabled.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Subscription.h"
#include "platform/ui/PointerEvents.h"

namespace zorrel::ui {

class Graphic;
class GraphicRaycaster;

class EventSystem : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -1000;

  int pixelDragThreshold = 10;

  static EventSystem* current();

  // Whether the primary pointer is over an element that takes touches (as of this frame).
  bool IsPointerOverGameObject() const;
  // Every element under `position`, topmost first.
  void RaycastAll(glm::vec2 position, std::vector<RaycastResult>& results) const;
  const PointerEventData& pointer() const { return pointer_; }
  // What the pointer is over now (null when nothing).
  engine::GameObject* currentHover() const { return pointer_.pointerEnter.Get(); }

  void OnEnable() override;
  void OnDisable() override;

  // One pass over the primary pointer; the input phase runs it after the touches are applied.
  void Process();

 private:
  void Press(engine::GameObject* target);
  void Release(engine::GameObject* target);
  void ProcessDrag();
  void HandleEnterExit(engine::GameObject* target);

  PointerEventData pointer_;
  bool pointerOver_ = false;
  std::vector<RaycastResult> hits_;
  // The objects the pointer leaves and enters, with their parents; reused by every move.
  std::vector<engine::GameObject*> oldChain_;
  std::vector<engine::GameObject*> newChain_;
  Subscription inputHook_;
};

// Finds the graphics of its canvas under a screen point, for the event system. Disable it (or
// the canvas) to make a whole canvas ignore touches.
class GraphicRaycaster : public engine::Component {
 public:
  bool ignoreReversedGraphics = true;

  void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;
  static const std::vector<GraphicRaycaster*>& All();

  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable std::vector<Graphic*> graphics_;  // reused by every raycast
};

}  // namespace zorrel::ui
