// A timeline track that fills a UI slider from a start value to an end value while its clip
// plays: a progress bar that fills with a reward animation.
#pragma once

#include <memory>
#include <vector>

#include "platform/animation/Timeline.h"
#include "screens/timeline/TimelineCurve.h"

namespace zorrel::screens {

class SliderClip;

class SliderBehaviour final : public ClipFractionBehaviour {
 public:
  explicit SliderBehaviour(const SliderClip& clip);
  float startValue = 0;
  float endValue = 0;

  void SetStartValue(float value) { startValue = value; }
  void SetEndValue(float value) { endValue = value; }

 private:
  void Show(const Frame& frame, float fraction) override;
};

class SliderClip final : public animation::ClipAsset {
 public:
  float startValue = 0;
  float endValue = 0;
  TimelineCurve curveType = TimelineCurve::Linear;
  std::vector<animation::Keyframe> curve;  // over the clip's own time, for Custom

  std::unique_ptr<animation::PlayableBehaviour> CreateBehaviour(
      animation::TimelinePlayer& player) const override;
};
ZORREL_REFLECT(SliderClip, startValue, endValue, curveType, curve)

class SliderTrack final : public animation::CustomTrackKind {};

}  // namespace zorrel::screens
