#include "screens/timeline/SliderTrack.h"

#include "platform/ui/Selectable.h"

namespace zorrel::screens {

SliderBehaviour::SliderBehaviour(const SliderClip& clip)
    : startValue(clip.startValue),
      endValue(clip.endValue),
      curveType(clip.curveType),
      curve_(clip.curve) {}

std::unique_ptr<animation::PlayableBehaviour> SliderClip::CreateBehaviour(
    animation::TimelinePlayer&) const {
  return std::make_unique<SliderBehaviour>(*this);
}

void SliderBehaviour::ProcessFrame(const Frame& frame) {
  curve = curve_.Evaluate(static_cast<float>(frame.localTime));
  Show(frame, ClipFraction(curveType, curve, frame, 0));
}

void SliderBehaviour::OnBehaviourPause(const Frame& frame) {
  if (!RanToEnd(frame))
    return;
  curve = curve_.Evaluate(static_cast<float>(frame.duration));
  Show(frame, ClipFraction(curveType, curve, frame, 0));
}

void SliderBehaviour::Show(const Frame& frame, float fraction) const {
  if (ui::Slider* slider = BoundAs<ui::Slider>(frame.binding))
    slider->SetValue(startValue + fraction * (endValue - startValue));
}

}  // namespace zorrel::screens
