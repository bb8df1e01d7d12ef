// Squash and stretch of a button or card by three curves. A bounce that interrupts a running
// one continues from the current squash and bounces a little deeper.
#pragma once

#include "core/tween/TweenCase.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Ref.h"

namespace zorrel::engine {
class Transform;
}

namespace zorrel::core {

class JuicyBounce {
 public:
  JuicyBounce() = default;
  // A running bounce calls back into this record, so it stops with it.
  ~JuicyBounce();
  JuicyBounce(const JuicyBounce&) = delete;
  JuicyBounce& operator=(const JuicyBounce&) = delete;

  engine::Ref<engine::Transform> transform;
  float bounceDuration = 0.3f;
  float maxBounceDepth = 1.5f;
  animation::AnimationCurve bounceScaleX;
  animation::AnimationCurve bounceScaleY;
  animation::AnimationCurve bounceScaleZ;

  void Activate();
  void Bounce();
  void Clear();
  bool IsActive() const { return isActive; }

  float BounceValue() const { return bounceValue; }
  float BounceDepth() const { return bounceDepth; }

 private:
  // Where on the curves a bounce starts so that the squash shown now does not jump.
  float FindStartTime() const;
  void Apply(float t);

  float bounceValue = 0;
  float bounceDepth = 1;
  TweenCasePtr bounceCase;
  bool isActive = false;
};

}  // namespace zorrel::core
