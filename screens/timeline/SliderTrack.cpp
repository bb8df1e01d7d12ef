/*
 * Moves the bound slider between two values, following the fraction that the base class passes to
 * Show.
 */
#include "screens/timeline/SliderTrack.h"

#include "platform/ui/Selectable.h"

namespace zorrel::screens {

// No lead: a slider shows exactly where the clip is.
SliderBehaviour::SliderBehaviour(const SliderClip& clip)
    : ClipFractionBehaviour(clip.curveType, clip.curve, 0),
      startValue(clip.startValue),
      endValue(clip.endValue) {}

std::unique_ptr<animation::PlayableBehaviour> SliderClip::CreateBehaviour(
    animation::TimelinePlayer&) const {
  return std::make_unique<SliderBehaviour>(*this);
}

void SliderBehaviour::Show(const Frame& frame, float fraction) {
  // From 20 to 80, a fraction of 0.25 gives 20 + 0.25 * 60 = 35; a smaller endValue runs the
  // slider down.
  if (ui::Slider* slider = BoundAs<ui::Slider>(frame.binding))
    slider->SetValue(startValue + fraction * (endValue - startValue));
}

}  // namespace zorrel::screens
