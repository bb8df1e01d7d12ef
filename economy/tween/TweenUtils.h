// Tweens of the general tweening library for what it does not move by itself: a blend shape of
// a skinned mesh (a paper bag that closes over what it packs).
#pragma once

#include "platform/tween/Tween.h"

namespace zorrel::render {
class SkinnedMeshRenderer;
}

namespace zorrel::economy {

class TweenUtils {
 public:
  // Moves blend shape `index` of `skinnedMesh` from its current weight to `endValue` (a
  // percentage) in `duration`; tied to the mesh, so it is dropped once the mesh is gone.
  static tween::Tween DoBlendShapeWeight(render::SkinnedMeshRenderer& skinnedMesh, int index,
                                         float endValue, float duration);
};

}  // namespace zorrel::economy
