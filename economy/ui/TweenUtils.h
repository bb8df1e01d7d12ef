// Small tween and transform helpers of the template: a blend-shape weight tween (the paper bag
// folding as it is packed) and a transform reset.
#pragma once

#include "platform/tween/Tween.h"

namespace zorrel::engine {
class Transform;
}
namespace zorrel::render {
class SkinnedMeshRenderer;
}

namespace zorrel::economy::TweenUtils {

// Tweens the weight of blend shape `index` from its current value to `endValue`; the tween is
// tied to the renderer's object, so it stops when the object goes.
tween::Tween DoBlendShapeWeight(render::SkinnedMeshRenderer& skinnedMesh, int index, float endValue,
                                float duration);
// Local position zero, local rotation identity, local scale one.
void ResetTransform(engine::Transform& transform);

}  // namespace zorrel::economy::TweenUtils
