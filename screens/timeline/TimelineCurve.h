// What the counter and slider tracks share: how a clip's progress turns into a fraction (a
// straight line over the clip, or the clip's own authored curve) and how a track finds the
// component it drives on whatever was bound to it.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/engine/GameObject.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::screens {

enum class TimelineCurve : std::uint8_t { Linear = 0, Custom = 1 };
ZORREL_REFLECT_ENUM(TimelineCurve, Linear, Custom)

// The fraction of a clip's way from its start value to its end value. Linear runs over the
// clip's length, `lead` seconds ahead of the frame, and never leaves [0, 1], so a counter never
// overshoots; a clip of no length is at its end. Custom is the authored curve's value.
inline float ClipFraction(TimelineCurve curveType, float curve,
                          const animation::PlayableBehaviour::Frame& frame, double lead) {
  if (curveType == TimelineCurve::Custom)
    return curve;
  if (frame.duration <= 0)
    return 1;
  const double f = (frame.localTime + lead) / frame.duration;
  return static_cast<float>(f < 0 ? 0 : (f > 1 ? 1 : f));
}

// A clip left by running past its end shows its end value: the last frame inside the clip
// falls short of it.
inline bool RanToEnd(const animation::PlayableBehaviour::Frame& frame) {
  return frame.duration > 0 && frame.localTime >= frame.duration;
}

// A behaviour that shows how far through its clip the time is (a counter, a slider): each frame
// inside the clip, and once more at the end when the time runs past it.
class ClipFractionBehaviour : public animation::PlayableBehaviour {
 public:
  TimelineCurve curveType = TimelineCurve::Linear;
  float curve = 0;  // the clip's curve at the current clip time

  void ProcessFrame(const Frame& frame) final {
    curve = curve_.Evaluate(static_cast<float>(frame.localTime));
    Show(frame, ClipFraction(curveType, curve, frame, lead_ * frame.deltaTime));
  }
  void OnBehaviourPause(const Frame& frame) final {
    if (!RanToEnd(frame))
      return;
    curve = curve_.Evaluate(static_cast<float>(frame.duration));
    Show(frame, ClipFraction(curveType, curve, frame, 0));
  }

 protected:
  // `lead` is the part of a frame's time the linear fraction runs ahead.
  ClipFractionBehaviour(TimelineCurve type, const std::vector<animation::Keyframe>& keys,
                        double lead)
      : curveType(type), curve_(keys), lead_(lead) {}
  virtual void Show(const Frame& frame, float fraction) = 0;

 private:
  animation::AnimationCurve curve_;
  double lead_;
};

// The component of type T that a track drives: the bound component itself, or the first T on
// the bound object. Null when nothing of the kind is bound.
template <class T>
T* BoundAs(engine::Object* bound) {
  // Every type is linked once: the usual binding, T itself, is found without a cast search.
  if (bound != nullptr && &typeid(*bound) == &typeid(T))
    return static_cast<T*>(bound);
  if (auto* target = dynamic_cast<T*>(bound))
    return target;
  if (auto* object = dynamic_cast<engine::GameObject*>(bound))
    return object->GetComponent<T>();
  if (auto* component = dynamic_cast<engine::Component*>(bound))
    return component->gameObject().GetComponent<T>();
  return nullptr;
}

}  // namespace zorrel::screens
