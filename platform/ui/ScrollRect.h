// A scroll view: content larger than its viewport, dragged by the finger (with inertia once let
// go), read and set as a normalised position (1 at the top, 0 at the left). Masks clip what
// their children draw and take: touches outside a mask's rectangle miss the elements inside.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIEvent.h"

namespace zorrel::ui {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public engine::Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  engine::Ref<RectTransform> content;
  engine::Ref<RectTransform> viewport;  // none: its own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  UIEvent<glm::vec2> onValueChanged;

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }
  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 value) { velocity_ = value; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  // The content's and the viewport's rectangles in the viewport's space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  void SetNormalized(float value, int axis);
  bool LocalCursor(const PointerEventData& data, glm::vec2& local) const;
  void MoveContentTo(glm::vec2 anchored);

  bool dragging_ = false;
  glm::vec2 velocity_{0, 0};
  glm::vec2 cursorStart_{0, 0};
  glm::vec2 contentStart_{0, 0};
  glm::vec2 previousPosition_{0, 0};
};

class Mask : public engine::Component, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic = true;
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const render::Camera* camera) const override;
};

class RectMask2D : public engine::Component, public ICanvasRaycastFilter {
 public:
  glm::vec4 padding{0, 0, 0, 0};  // left, bottom, right, top
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const render::Camera* camera) const override;
};

}  // namespace zorrel::ui
