/*
 * Shared base of the fitters: it requests layout rebuilds and writes sizes, recording each driven
 * axis in the tracker first. A request made during a rebuild is put off to the end of the frame.
 */
#include "screens/layout/LayoutFitter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/Host.h"

namespace zorrel::screens {

float LayoutFitter::Clamp(float value, float min, float max) {
  value = std::max(value, min);
  // A max of 0 means no upper limit: 500 with min 100 and max 0 stays 500, while max 300 gives
  // 300.
  return max > 0 ? std::min(value, max) : value;
}

bool LayoutFitter::Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  // The tolerance grows with the values, about 0.001 at 1000. The tiny floor makes two zeros
  // compare equal, since 0 < 0 would fail.
  return std::fabs(a - b) < std::max(1e-6f * scale, 8 * std::numeric_limits<float>::min());
}

void LayoutFitter::SetDirty() {
  if (!isActiveAndEnabled())
    return;
  ui::RectTransform* rect = Rect();
  if (rect == nullptr)
    return;
  if (!ui::LayoutRebuilder::IsRebuildingLayout()) {
    ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    return;
  }
  if (waitForEndOfFrame)
    return;  // one mark at the end of the frame covers every request of the pass
  waitForEndOfFrame = engine::Host::Current().AddHook(engine::FramePhase::EndOfFrame, [this] {
    // Moved out first, so the member is empty again and a later request can book a new hook.
    Subscription done = std::move(waitForEndOfFrame);
    if (ui::RectTransform* own = Rect())
      ui::LayoutRebuilder::MarkLayoutForRebuild(*own);
  });
}

void LayoutFitter::OnDisable() {
  m_Tracker.Clear();
  // The hook captures this fitter, so a pending one is dropped before it can run on a disabled
  // component.
  waitForEndOfFrame.Reset();
  if (ui::RectTransform* rect = Rect())
    ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

ui::RectTransform* LayoutFitter::Rect() {
  if (m_Rect == nullptr)
    m_Rect = GetComponent<ui::RectTransform>();
  return m_Rect;
}

void LayoutFitter::DriveSizeDelta(int axis, float value) {
  Track(axis);
  glm::vec2 size = Rect()->sizeDelta();
  size[axis] = value;
  Rect()->SetSizeDelta(size);
}

void LayoutFitter::DriveSize(int axis, float value) {
  Track(axis);
  Rect()->SetSizeWithCurrentAnchors(static_cast<ui::RectAxis>(axis), value);
}

void LayoutFitter::Track(int axis) {
  m_Tracker.Add(*this, *Rect(),
                axis == 0 ? ui::DrivenTransformProperties::SizeDeltaX
                          : ui::DrivenTransformProperties::SizeDeltaY);
}

}  // namespace zorrel::screens
