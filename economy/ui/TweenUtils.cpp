/*
 * Builds a blend-shape tween bound to the renderer and its object, and sets a transform's local
 * values back to neutral.
 */
#include "economy/ui/TweenUtils.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

namespace zorrel::economy::TweenUtils {

tween::Tween DoBlendShapeWeight(render::SkinnedMeshRenderer& skinnedMesh, int index, float endValue,
                                float duration) {
  engine::Ref<render::SkinnedMeshRenderer> mesh(&skinnedMesh);
  tween::Tween weight = tween::To(
      [mesh, index](float value) {
        if (render::SkinnedMeshRenderer* renderer = mesh.Get())
          renderer->SetBlendShapeWeight(index, value);
      },
      skinnedMesh.GetBlendShapeWeight(index), endValue, duration);
  // The link ends the tween with the object; the check in the setter covers a step that arrives
  // after the renderer is gone.
  weight.SetTarget(skinnedMesh).SetLink(skinnedMesh.gameObject().Lifetime());
  return weight;
}

void ResetTransform(engine::Transform& transform) {
  transform.SetLocalPosition(glm::vec3(0));
  // The glm constructor takes w first, so these numbers mean no rotation.
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(glm::vec3(1));
}

}  // namespace zorrel::economy::TweenUtils
