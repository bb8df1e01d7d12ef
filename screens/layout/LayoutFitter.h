// What the two layout fitters share: they size their own rectangle inside the UI toolkit's
// layout passes, between a minimum and an optional maximum, and ask for a new pass when their
// rectangle changes. A request made while a pass runs waits for the end of the frame.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Subscription.h"
#include "platform/ui/DrivenRectTransformTracker.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::screens {

class LayoutFitter : public engine::Component,
                     public ui::ILayoutSelfController,
                     public ui::IRectTransformDimensionsListener {
 public:
  // `value` no lower than `min`, and no higher than `max` when `max` is above 0 (0 or less:
  // no upper bound).
  static float Clamp(float value, float min, float max);
  // Equal but for float rounding at the scale of the larger.
  static bool Approximately(float a, float b);

  // Asks for a layout pass over this rectangle (at the end of the frame when one runs now).
  void SetDirty();

  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { SetDirty(); }

 protected:
  // The own rectangle, found on first use.
  ui::RectTransform* Rect();
  // Sets one axis of the own rectangle's size delta and records it as driven.
  void DriveSizeDelta(int axis, float value);
  // Sets one axis of the own rectangle's size, keeping its anchors, and records it as driven.
  void DriveSize(int axis, float value);

  bool isValid = false;
  ui::DrivenRectTransformTracker m_Tracker;

 private:
  void Track(int axis);

  ui::RectTransform* m_Rect = nullptr;
  // The end-of-frame wait of a deferred SetDirty; dropped with the component.
  Subscription waitForEndOfFrame;
};

}  // namespace zorrel::screens
