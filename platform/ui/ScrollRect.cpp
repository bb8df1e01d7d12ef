/*
 * Slides a content rectangle behind a viewport and tests screen points against mask rectangles.
 * Bounds are compared in the viewport's own space, and the difference is written back to the
 * content's anchored position. A drag records where the cursor and the content started, and its
 * later events go through MoveContentTo, which also holds the content to the viewport's edges.
 * LateUpdate measures the speed while the drag lasts and afterwards spends it through the same
 * method.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::ui {
RectTransform* ScrollRect::View() const {
  if (RectTransform* view = viewport.Get())
    return view;
  return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* view = View();
  return view != nullptr ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  const RectTransform* view = View();
  const RectTransform* body = content.Get();
  if (view == nullptr || body == nullptr)
    return {};
  // The limits start inside out, so the first corner sets both of them. Taking the extremes of the
  // corners gives an upright box even when the content is rotated against the viewport.
  glm::vec2 lo{1e30f, 1e30f};
  glm::vec2 hi{-1e30f, -1e30f};
  for (const glm::vec3& corner : body->GetWorldCorners()) {
    const glm::vec2 p(view->transform().InverseTransformPoint(corner));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 ScrollRect::normalizedPosition() const {
  const Rect c = ContentBounds();
  const Rect v = ViewBounds();
  glm::vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = c.size()[axis] - v.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is only 1 or 0, depending
    // on whether the content reaches below (or left of) the viewport's start.
    if (hidden <= 1e-4f) {
      out[axis] = v.min()[axis] > c.min()[axis] + 1e-4f ? 1.0f : 0.0f;
    } else {
      // Content 300 tall behind a viewport of 100 hides 200. With its bottom 200 below the
      // viewport's bottom this gives 200 / 200 = 1, the top.
      out[axis] = (v.min()[axis] - c.min()[axis]) / hidden;
    }
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetNormalized(value.x, 0);
  SetNormalized(value.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* body = content.Get();
  if (body == nullptr)
    return;
  const Rect c = ContentBounds();
  const Rect v = ViewBounds();
  const float hidden = c.size()[axis] - v.size()[axis];
  // The inverse of the reading above: value 1 with 200 hidden puts the content's start 200 before
  // the viewport's start. The value is not clamped here.
  const float wantedMin = v.min()[axis] - value * hidden;
  const float delta = wantedMin - c.min()[axis];
  if (std::fabs(delta) < 1e-4f)
    return;
  glm::vec2 anchored = body->anchoredPosition();
  anchored[axis] += delta;
  body->SetAnchoredPosition(anchored);
  // A set position ends any glide on this axis; otherwise the next LateUpdate would carry the
  // content away from it.
  velocity_[axis] = 0;
  onValueChanged.Invoke(normalizedPosition());
}

bool ScrollRect::LocalCursor(const PointerEventData& data, glm::vec2& local) const {
  const RectTransform* view = View();
  return view != nullptr && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                *view, data.position, EventCameraOf(*this), local);
}

void ScrollRect::MoveContentTo(glm::vec2 anchored) {
  RectTransform* body = content.Get();
  if (body == nullptr)
    return;
  const glm::vec2 before = body->anchoredPosition();
  if (!horizontal)
    anchored.x = before.x;
  if (!vertical)
    anchored.y = before.y;
  // Moved first and corrected after, because the bounds below are read from the content where it
  // now stands.
  body->SetAnchoredPosition(anchored);
  if (movementType != MovementType::Unrestricted) {
    // Keep the viewport covered: a short content stays at the top (or left).
    const Rect c = ContentBounds();
    const Rect v = ViewBounds();
    glm::vec2 offset{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
      if (c.size()[axis] <= v.size()[axis]) {
        offset[axis] = axis == 0 ? v.min().x - c.min().x : v.max().y - c.max().y;
      } else if (c.min()[axis] > v.min()[axis]) {
        // Content longer than the viewport must not leave a gap at either end: if its start lies
        // 20 inside the viewport, it is moved back by 20.
        offset[axis] = v.min()[axis] - c.min()[axis];
      } else if (c.max()[axis] < v.max()[axis]) {
        offset[axis] = v.max()[axis] - c.max()[axis];
      }
      if (offset[axis] != 0)
        velocity_[axis] = 0;
    }
    if (offset != glm::vec2(0, 0))
      body->SetAnchoredPosition(body->anchoredPosition() + offset);
  }
  // Compared with the position before the move, so a push against an edge that is fully undone
  // notifies nobody.
  if (body->anchoredPosition() != before)
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  // From where the finger went down, so the distance it took to become a drag is not lost.
  PointerEventData from = data;
  from.position = data.pressPosition;
  if (content.Get() == nullptr || !LocalCursor(from, cursorStart_))
    return;
  // These start values stay fixed for the whole drag. If the press point cannot be converted,
  // dragging_ stays unset and OnDrag does nothing.
  contentStart_ = content->anchoredPosition();
  previousPosition_ = contentStart_;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  glm::vec2 local;
  if (!dragging_ || !LocalCursor(data, local))
    return;
  // Measured from the drag's start, not from the last event, so movement cut off at an edge does
  // not add up as an offset between finger and content.
  MoveContentTo(contentStart_ + (local - cursorStart_));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  // The speed is kept on purpose: LateUpdate goes on from it when inertia is on, and clears it
  // when not.
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
  RectTransform* body = content.Get();
  if (body == nullptr)
    return;
  const float dt = engine::Host::Current().time().unscaledDeltaTime;
  if (dt <= 0)
    return;
  const glm::vec2 position = body->anchoredPosition();
  if (dragging_) {
    velocity_ = (position - previousPosition_) / dt;
  } else if (inertia && velocity_ != glm::vec2(0, 0)) {
    // Raising the rate to the elapsed time makes the slowdown independent of the frame rate: at
    // 0.135, a speed of 1000 is 135 after one second, however many frames that took.
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < 1)
      velocity_ = {0, 0};
    MoveContentTo(position + velocity_ * dt);
  } else {
    velocity_ = {0, 0};
  }
  // Stored on each path that gets this far, after any move, so the next frame of a drag measures
  // only its own movement.
  previousPosition_ = body->anchoredPosition();
}

bool Mask::IsRaycastLocationValid(glm::vec2 screenPoint, const render::Camera* camera) const {
  const auto* rect = GetComponent<RectTransform>();
  return rect == nullptr ||
         RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

bool RectMask2D::IsRaycastLocationValid(glm::vec2 screenPoint, const render::Camera* camera) const {
  const auto* rect = GetComponent<RectTransform>();
  glm::vec2 local;
  if (rect == nullptr)
    return true;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera,
                                                                local)) {
    return false;
  }
  // Only the local copy is shrunk. Width and height lose the padding of both sides because the
  // origin has already moved: 100 wide with 10 left and 20 right leaves 70, starting at 10.
  Rect r = rect->rect();
  r.x += padding.x;
  r.y += padding.y;
  r.width -= padding.x + padding.z;
  r.height -= padding.y + padding.w;
  return r.Contains(local);
}

}  // namespace zorrel::ui
