// The rectangle of a UI element: anchors in its parent's rectangle, a pivot, an anchored
// position and a size delta, as UI layouts are written. Its object's transform carries the
// resulting local position, so moving the transform moves the rectangle and the other way round;
// under a screen-overlay canvas, world positions are screen pixels.
#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace zorrel::render {
class Camera;
}

namespace zorrel::ui {

// A component that hears when its own rectangle changes size (a fitter marks itself dirty).
class IRectTransformDimensionsListener {
 public:
  virtual ~IRectTransformDimensionsListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public engine::Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const;
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  // Anchors and pivot keep the anchored position, so the rectangle may move (as scripts expect).
  void SetPivot(glm::vec2 value);
  void SetSizeDelta(glm::vec2 value);
  void SetAnchoredPosition(glm::vec2 value);

  // Edges relative to the anchors: the rectangle's lower-left and upper-right corners.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);

  // In local space: (0, 0) is the pivot.
  Rect rect() const;
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // Lower left, upper left, upper right, lower right, in world space.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // The rectangle in screen pixels as the canvas shows it (its camera for camera and world
  // canvases); the bounds of the corners when rotated.
  Rect ScreenRect() const;
  // A point of the rectangle (0,0 lower left .. 1,1 upper right) in screen pixels.
  glm::vec2 ScreenPoint(glm::vec2 normalized = {0.5f, 0.5f}) const;

  // The parent's rectangle transform, or null at the root of the UI.
  RectTransform* parentRect() const;
  // Writes the anchored position into the transform, for this element and those above it.
  void SyncTransform() const;

  void CopyFrom(const engine::Component& source, const engine::CloneMap& map) override;

  // An anchored position a document gave, applied when the element is first placed.
  struct DocumentPosition {
    glm::vec2 value{0, 0};
    bool set = false;
  };

 private:
  friend class Canvas;
  // Tells the listeners on this object when the size moved away from `before`.
  void NotifyIfResized(glm::vec2 before) const;
  friend void RegisterUiComponents();
  glm::vec2 AnchorReference() const;
  glm::vec2 ReadAnchoredPosition() const;
  // Puts the transform where `anchored` says and remembers what it wrote, so that a move of the
  // transform itself can be told apart later.
  void WriteAnchoredPosition(glm::vec2 anchored) const;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100, 100};
  mutable glm::vec2 anchoredPosition_{0, 0};
  mutable glm::vec3 written_{0, 0, 0};  // what we last wrote into the transform
  mutable bool wrote_ = false;
  DocumentPosition documentPosition_;
};

// Screen helpers of the UI toolkit. A null camera means a screen-overlay canvas.
class RectTransformUtility {
 public:
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                 const render::Camera* camera, glm::vec2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                           const render::Camera* camera = nullptr);
  static glm::vec2 WorldToScreenPoint(const render::Camera* camera, glm::vec3 world);
};

}  // namespace zorrel::ui
