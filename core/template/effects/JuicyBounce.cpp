/*
 * Drives a transform's scale along three curves with a tween. Bounce starts the tween and Apply
 * writes the scale for each step; completion puts value and depth back to 0 and 1. Bounce does
 * nothing until Activate has been called and a transform is set.
 */
#include "core/template/effects/JuicyBounce.h"

#include <algorithm>
#include <cmath>

#include "core/tween/Tween.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace zorrel::core {

JuicyBounce::~JuicyBounce() {
  if (bounceCase)
    bounceCase->Kill();
}

void JuicyBounce::Activate() {
  isActive = true;
  bounceValue = 0;
  bounceDepth = 1;
}

void JuicyBounce::Clear() {
  if (bounceCase) {
    bounceCase->Kill();
    bounceCase.reset();
    bounceValue = 0;
    bounceDepth = 1;
  }
  isActive = false;
}

// Scans the Y curve upwards from 0 for the first time whose value lies within 0.01 of the current
// one; X and Z are not compared. The step is 0.01 at first, then 0.001, 0.0005 and so on down to
// 0.0002. After a finished bounce the value is 0, so the first sample matches.
float JuicyBounce::FindStartTime() const {
  const float current = bounceScaleY.Evaluate(bounceValue);
  // A finer step on every retry; a curve that never comes back to the value starts at 0.
  for (int retry = 0; retry < 6; ++retry) {
    const float step = retry == 0 ? 0.01f : 0.01f / (10.0f * static_cast<float>(retry));
    const int steps = static_cast<int>(std::lround(1.0f / step));
    for (int i = 0; i <= steps; ++i) {
      const float t = std::min(1.0f, static_cast<float>(i) * step);
      if (std::fabs(bounceScaleY.Evaluate(t) - current) < 0.01f)
        return t;
    }
  }
  return 0;
}

void JuicyBounce::Apply(float t) {
  bounceValue = t;
  if (engine::Transform* target = transform.Get()) {
    // The depth is an exponent, so a scale of 1 is unaffected: at depth 1.05 a curve value of 0.8
    // becomes about 0.79.
    target->SetLocalScale({std::pow(bounceScaleX.Evaluate(t), bounceDepth),
                           std::pow(bounceScaleY.Evaluate(t), bounceDepth),
                           std::pow(bounceScaleZ.Evaluate(t), bounceDepth)});
  }
}

void JuicyBounce::Bounce() {
  if (!isActive)
    return;
  engine::Transform* target = transform.Get();
  if (target == nullptr)
    return;
  if (bounceCase && bounceCase->isActive) {
    bounceCase->Kill();
    // With the default cap of 1.5, about ten interruptions in a row reach the full depth.
    bounceDepth = std::min(bounceDepth + 0.05f, maxBounceDepth);
  }
  const float start = FindStartTime();
  bounceCase = Tween::DoFloat(start, 1.0f, bounceDuration, [this](float t) { Apply(t); })
                   ->SetLifetime(target->gameObject().Lifetime())
                   ->OnComplete([this] {
                     bounceValue = 0;
                     bounceDepth = 1;
                   });
}

}  // namespace zorrel::core
