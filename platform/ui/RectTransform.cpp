/*
 * Computes a UI element's rectangle from its anchors, pivot and size delta, and keeps its anchored
 * position in step with the transform's local position. Sizes are worked out on demand by walking
 * up the parents, so nothing here caches them. The position lives in two places:
 * ReadAnchoredPosition decides which one is current, and WriteAnchoredPosition updates both.
 * Setters that move anchors or pivot read the anchored position first, change the fields, then
 * write it back. World and screen queries call SyncTransform first, because a transform may lag
 * behind a resized parent.
 */
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace zorrel::ui {

namespace {
// The components are known to documents whenever this library is part of the program.
[[maybe_unused]] const bool kComponentsRegistered = (RegisterUiComponents(), true);
}  // namespace
namespace {

// The factor is per component, so x and y can sit at different fractions of the span.
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, glm::vec2 t) {
  return a + (b - a) * t;
}

// A root canvas sizes its own rectangle to the screen before anyone reads it.
void FitRootCanvas(const RectTransform& rect) {
  if (auto* canvas = rect.GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas()) {
    canvas->FitToScreen();
  }
}

}  // namespace

// Looks at the direct parent only; a plain transform in between ends the chain, and the element is
// then treated as having no parent rectangle.
RectTransform* RectTransform::parentRect() const {
  engine::Transform* parent = transform().parent();
  return parent == nullptr ? nullptr : parent->GetComponent<RectTransform>();
}

// The size is sizeDelta plus the share of the parent that the anchors span. With a parent 400
// wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the width is 220; a pivot of 0.5 puts x at
// -110. The parent's rect() recurses up to the topmost rectangle.
Rect RectTransform::rect() const {
  FitRootCanvas(*this);
  glm::vec2 size = sizeDelta_;
  if (const RectTransform* parent = parentRect()) {
    size += (anchorMax_ - anchorMin_) * parent->rect().size();
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's local space from which the anchored position is measured: the pivot's
// fraction of the way between the anchors. For a parent 400 wide with a centred pivot, anchors 0
// and 1 and an own pivot of 0.25 give -200 + 0.25 * 400 = -100.
glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (parent == nullptr)
    return {0, 0};
  const Rect parentRect = parent->rect();
  return parentRect.min() + Lerp(anchorMin_, anchorMax_, pivot_) * parentRect.size();
}

glm::vec2 RectTransform::ReadAnchoredPosition() const {
  // Someone moved the transform itself (a tween, a world position): take the position from it.
  const glm::vec3 local = transform().localPosition();
  // A document's position is applied once, before the first write, and wins over whatever the
  // transform holds. Otherwise an unwritten or since moved transform is the source, and the
  // anchored position is derived back from it. If neither holds, the stored value stands, even
  // when the parent has changed size since.
  if (!wrote_ && documentPosition_.set) {
    WriteAnchoredPosition(documentPosition_.value);
  } else if (!wrote_ || local != written_) {
    anchoredPosition_ = glm::vec2(local) - AnchorReference();
    written_ = local;
    wrote_ = true;
  }
  return anchoredPosition_;
}

// The position travels as a document position with wrote_ cleared, so the copy's next read places
// it by its own parent instead of taking over its transform's local position. The source must be a
// RectTransform, as the cast is unchecked.
void RectTransform::CopyFrom(const engine::Component& source, const engine::CloneMap&) {
  const auto& from = static_cast<const RectTransform&>(source);
  anchorMin_ = from.anchorMin_;
  anchorMax_ = from.anchorMax_;
  pivot_ = from.pivot_;
  sizeDelta_ = from.sizeDelta_;
  documentPosition_ = {from.anchoredPosition(), true};
  wrote_ = false;
}

glm::vec2 RectTransform::anchoredPosition() const {
  return ReadAnchoredPosition();
}

// Ancestors go first, since a world position depends on every transform above. Writing back the
// value just read is not idle: with anchors at the right edge and an anchored x of -10, a centred
// parent growing from 400 to 600 moves the reference from 200 to 300 and the local x from 190 to
// 290.
void RectTransform::SyncTransform() const {
  if (const RectTransform* parent = parentRect())
    parent->SyncTransform();
  FitRootCanvas(*this);
  WriteAnchoredPosition(ReadAnchoredPosition());
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  WriteAnchoredPosition(value);
}

// Local z is left as it was. written_ must equal what the transform now holds, or the next read
// would take this write for an outside move.
void RectTransform::WriteAnchoredPosition(glm::vec2 anchored) const {
  anchoredPosition_ = anchored;
  glm::vec3 local = transform().localPosition();
  const glm::vec2 wanted = AnchorReference() + anchored;
  local.x = wanted.x;
  local.y = wanted.y;
  transform().SetLocalPosition(local);
  written_ = local;
  wrote_ = true;
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
  SetAnchors(value, anchorMax_);
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
  SetAnchors(anchorMin_, value);
}

// The anchored position is read before the anchors change; a pending outside move would otherwise
// be measured against the new anchors.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  const glm::vec2 before = rect().size();
  const glm::vec2 anchored = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  SetAnchoredPosition(anchored);
  NotifyIfResized(before);
}

// The size does not depend on the pivot, so no listener is told.
void RectTransform::SetPivot(glm::vec2 value) {
  const glm::vec2 anchored = anchoredPosition();
  pivot_ = value;
  SetAnchoredPosition(anchored);
}

// The pivot point stays where it is and the rectangle grows around it.
void RectTransform::SetSizeDelta(glm::vec2 value) {
  if (value == sizeDelta_)
    return;
  const glm::vec2 before = rect().size();
  sizeDelta_ = value;
  NotifyIfResized(before);
}

// Listeners are gathered before any is called, so one that adds or removes components does not
// disturb the loop over them. Just the components on this same object are told.
void RectTransform::NotifyIfResized(glm::vec2 before) const {
  if (rect().size() == before)
    return;
  std::vector<IRectTransformDimensionsListener*> listeners;
  for (const auto& component : gameObject().components()) {
    if (!component->isActiveAndEnabled())
      continue;
    if (auto* listener = dynamic_cast<IRectTransformDimensionsListener*>(component.get())) {
      listeners.push_back(listener);
    }
  }
  for (auto* listener : listeners)
    listener->OnRectTransformDimensionsChange();
}

glm::vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  const glm::vec2 before = rect().size();
  const glm::vec2 offset = value - offsetMin();
  sizeDelta_ -= offset;
  SetAnchoredPosition(anchoredPosition() + offset * (glm::vec2(1) - pivot_));
  NotifyIfResized(before);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 before = rect().size();
  const glm::vec2 offset = value - offsetMax();
  sizeDelta_ += offset;
  SetAnchoredPosition(anchoredPosition() + offset * pivot_);
  NotifyIfResized(before);
}

// Solves rect()'s size formula for sizeDelta: to be 300 wide in a parent of 400 with anchors 0 and
// 1, it becomes -100. The enum's values serve as vector indexes.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const glm::vec2 before = rect().size();
  const int i = static_cast<int>(axis);
  const RectTransform* parent = parentRect();
  const float parentSize = parent ? parent->rect().size()[i] : 0;
  sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  NotifyIfResized(before);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  const glm::vec2 before = rect().size();
  const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  glm::vec2 anchored = anchoredPosition();
  anchorMin_[axis] = anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // Anchored positions refer to the pivot, so the pivot's distance from the chosen edge is added
  // to the inset. For the right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the
  // rectangle's right side at -10. The other axis keeps its value.
  anchored[axis] = fromEnd ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
  SetAnchoredPosition(anchored);
  NotifyIfResized(before);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  SyncTransform();
  const Rect r = rect();
  const engine::Transform& t = transform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::ScreenRect() const {
  const render::Camera* camera = EventCameraOf(*this);
  // The bounds start inverted, so the first corner replaces them.
  glm::vec2 lo{1e30f, 1e30f};
  glm::vec2 hi{-1e30f, -1e30f};
  for (const glm::vec3& corner : GetWorldCorners()) {
    const glm::vec2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::ScreenPoint(glm::vec2 normalized) const {
  SyncTransform();
  const Rect r = rect();
  const glm::vec3 world =
      transform().TransformPoint({r.x + r.width * normalized.x, r.y + r.height * normalized.y, 0});
  return RectTransformUtility::WorldToScreenPoint(EventCameraOf(*this), world);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const render::Camera* camera, glm::vec3 world) {
  if (camera == nullptr)
    return {world.x, world.y};
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

// `local` is written only when the result is true.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint,
                                                              const render::Camera* camera,
                                                              glm::vec2& local) {
  rect.SyncTransform();
  const engine::Transform& t = rect.transform();
  if (camera == nullptr) {
    local = glm::vec2(t.InverseTransformPoint({screenPoint.x, screenPoint.y, t.position().z}));
    return true;
  }
  // Where the camera's ray through the point meets the rectangle's plane.
  const render::Ray ray = camera->ScreenPointToRay(screenPoint);
  // The normal's sign cancels in the division below, so the rectangle can be hit from either side.
  const glm::vec3 normal = t.forward();
  const float facing = glm::dot(ray.direction, normal);
  if (std::fabs(facing) < 1e-6f)
    return false;
  // Distance along the ray to the plane: a plane 10 ahead, with the ray advancing 0.5 along the
  // normal per unit, is met at 20. A near-zero `facing` means the ray runs parallel, and a
  // negative distance means the plane lies behind its origin.
  const float distance = glm::dot(t.position() - ray.origin, normal) / facing;
  if (distance < 0)
    return false;
  local = glm::vec2(t.InverseTransformPoint(ray.GetPoint(distance)));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        glm::vec2 screenPoint,
                                                        const render::Camera* camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local))
    return false;
  return rect.rect().Contains(local);
}

}  // namespace zorrel::ui
