/*
 * Resizes its own rectangle by the difference between a layout group's preferred size and its
 * measured size. The horizontal call must come first in a pass, since it clears the tracker for
 * both axes.
 */
#include "screens/layout/FollowLayoutElementPreferredSize.h"

namespace zorrel::screens {

ui::RectTransform* FollowLayoutElementPreferredSize::TargetRectTransform() const {
  if (ui::RectTransform* set = targetRectTransform.Get())
    return set;
  ui::LayoutGroup* group = target.Get();
  return group != nullptr ? group->GetComponent<ui::RectTransform>() : nullptr;
}

void FollowLayoutElementPreferredSize::OnEnable() {
  // Checked only on enable: a target assigned later is ignored until the component is enabled
  // again.
  isValid = target && Rect() != nullptr;
  SetDirty();
}

void FollowLayoutElementPreferredSize::Follow(int axis) {
  if (axis == 0)
    m_Tracker.Clear();
  ui::LayoutGroup* group = target.Get();
  ui::RectTransform* measured = TargetRectTransform();
  if (!isValid || !(axis == 0 ? fitWidth : fitHeight) || group == nullptr || measured == nullptr)
    return;
  const float own = Rect()->sizeDelta()[axis];
  // Grows by what the target lacks of its preferred size, shrinks by what it has too much.
  const float preferred = axis == 0 ? group->preferredWidth() : group->preferredHeight();
  const float shown = axis == 0 ? measured->rect().width : measured->rect().height;
  // With an own size of 200, a preferred size of 150 and 100 shown, the result is 250; with 180
  // shown it is 170.
  float size = own + preferred - shown;
  if (axis == 1)
    size = Clamp(size, minValue.y, maxValue.y);
  if (Approximately(own, size))
    return;
  DriveSizeDelta(axis, axis == 0 ? Clamp(size, minValue.x, maxValue.x) : size);
}

}  // namespace zorrel::screens
