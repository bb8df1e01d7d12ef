/*
 * Animates a bag that swallows a storage transform, moves to a return point while closing, and
 * then jumps to the storage's former parent. The first two parts form sequence_, whose completion
 * creates the last one in jump_, so both handles are needed to stop the motion.
 * OnObjectBrainUninitialised undoes the packing with the holder and parent remembered by
 * PackingItems, then recycles the bag.
 */
#include "stations/business/PaperBagBehaviour.h"

#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "core/pools/ObjectPoolExtensions.h"
#include "economy/ui/TweenUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<PaperBagBehaviour>(), true);

void ResetLocal(engine::Transform& transform) {
  transform.SetLocalPosition(glm::vec3(0));
  // The glm constructor takes w first, so this is the identity rotation.
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(glm::vec3(1));
}
}  // namespace

void PaperBagBehaviour::PackingItems(engine::Transform& returnPoint,
                                     engine::Transform& storageTransform, float duration,
                                     std::function<void()> onComplete) {
  // Tweens left from an earlier packing would move the same transforms against the new ones.
  KillTweens();
  // A duration of 0.9 gives each tween 0.3; the shrinking of the contents starts half a step,
  // 0.15, late.
  const float step = duration / 3;
  constexpr tween::Ease kEase = tween::Ease::OutSine;
  engine::Transform& bag = transform();
  itemHolderTransform_ = &storageTransform;
  // Read before the reparenting below, after which the parent would be the bag itself.
  storageParent_ = storageTransform.parent();
  storageTransform.SetParent(&bag, true);

  sequence_ = tween::NewSequence();
  sequence_.Append(tween::DOJump(storageTransform, bag.position(), 2, step).SetEase(kEase))
      .Join(tween::DORotate(storageTransform, bag.eulerAngles(), step).SetEase(kEase))
      .Join(tween::DOScale(storageTransform, 0.0f, step).SetDelay(step * 0.5f).SetEase(kEase));
  if (skinnedMesh != nullptr)
    sequence_.Join(
        economy::TweenUtils::DoBlendShapeWeight(*skinnedMesh, OPEN_SHAPE, 0, step).SetEase(kEase));
  // The return point's position is taken now, at the call, so the bag does not follow a point that
  // moves later.
  sequence_.Append(tween::DOMove(bag, returnPoint.position(), step).SetEase(kEase));
  if (skinnedMesh != nullptr)
    sequence_.Join(economy::TweenUtils::DoBlendShapeWeight(*skinnedMesh, CLOSED_SHAPE, 100, step)
                       .SetEase(kEase));
  // The weak handle lets the completion notice that the bag is gone; in that case onComplete is
  // not called.
  engine::Ref<PaperBagBehaviour> self(this);
  sequence_.SetTarget(gameObject()).OnComplete([self, step, onComplete = std::move(onComplete)] {
    PaperBagBehaviour* bagBehaviour = self.Get();
    if (bagBehaviour == nullptr)
      return;
    engine::Transform& bagTransform = bagBehaviour->transform();
    engine::Transform* hands = bagBehaviour->storageParent_.Get();
    bagTransform.SetParent(hands, true);
    // Read only now, so the jump aims at where the parent is after the first two parts. Without a
    // parent the bag jumps on the spot.
    const glm::vec3 target = hands != nullptr ? hands->position() : bagTransform.position();
    bagBehaviour->jump_ =
        tween::DOJump(bagTransform, target, 2, step).SetEase(kEase).OnComplete(onComplete);
  });
}

void PaperBagBehaviour::OnObjectBrainUninitialised(world::ObjectBrain& /*brain*/) {
  // Has to come first, or a running tween could overwrite the poses reset below.
  KillTweens();
  if (engine::Transform* holder = itemHolderTransform_.Get()) {
    holder->SetParent(storageParent_.Get(), true);
    // Packing shrank the holder to scale 0, so it needs the reset to be visible again under its
    // old parent.
    ResetLocal(*holder);
  }
  // Forgotten so that a later call does not pull the holder back from whoever uses it by then.
  itemHolderTransform_ = nullptr;
  storageParent_ = nullptr;
  ResetLocal(transform());
  // Done before recycling, so the bag's next use starts from the open shape that PackingItems
  // animates away from.
  Open();
  if (core::ObjectPoolManager::Instance() != nullptr)
    core::ObjectPoolExtensions::Recycle(&gameObject());
  else
    gameObject().SetActive(false);
}

void PaperBagBehaviour::Open() {
  if (skinnedMesh == nullptr)
    return;
  skinnedMesh->SetBlendShapeWeight(OPEN_SHAPE, 100);
  skinnedMesh->SetBlendShapeWeight(CLOSED_SHAPE, 0);
}

void PaperBagBehaviour::KillTweens() {
  sequence_.Kill();
  jump_.Kill();
  // Empty handles replace the killed ones, so nothing here refers to a finished tween.
  sequence_ = {};
  jump_ = {};
}

}  // namespace zorrel::stations
