/*
 * Hands the tweening library a setter, a start weight read once at the call, an end weight and a
 * duration.
 */
#include "economy/tween/TweenUtils.h"

#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace zorrel::economy {

tween::Tween TweenUtils::DoBlendShapeWeight(render::SkinnedMeshRenderer& skinnedMesh, int index,
                                            float endValue, float duration) {
  // The setter keeps a weak handle, so a step that comes after the mesh is destroyed writes
  // nothing.
  engine::Ref<render::SkinnedMeshRenderer> mesh(&skinnedMesh);
  return tween::To(
             [mesh, index](float weight) {
               if (render::SkinnedMeshRenderer* alive = mesh.Get())
                 alive->SetBlendShapeWeight(index, weight);
             },
             skinnedMesh.GetBlendShapeWeight(index), endValue, duration)
      .SetTarget(skinnedMesh);
}

}  // namespace zorrel::economy
