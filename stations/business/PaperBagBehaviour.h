// The paper bag a cashier packs a customer's items into: the items fly in and shrink, the bag
// closes, is carried to the till and jumps into the customer's hands. It stays with the customer
// until the customer's life ends, then gives the items' holder back and returns to its pool.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tween.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::render {
class SkinnedMeshRenderer;
}

namespace zorrel::stations {

class PaperBagBehaviour : public engine::Component, public world::IAttachableObjectBrain {
 public:
  // Blend shape 0 opens the bag (100: open), blend shape 1 folds its top (100: closed).
  static constexpr int OPEN_SHAPE = 0;
  static constexpr int CLOSED_SHAPE = 1;

  // Configured in the template.
  render::SkinnedMeshRenderer* skinnedMesh = nullptr;

  engine::Transform* itemHolderTransform() const { return itemHolderTransform_.Get(); }
  engine::Transform* storageParent() const { return storageParent_.Get(); }
  bool IsPacking() const { return sequence_.IsActive() || jump_.IsActive(); }

  // The items' holder `storageTransform` flies into the bag while it closes, the bag moves to
  // `returnPoint` and then jumps to where the holder hung; each of the four steps lasts a third
  // of `duration`. `onComplete` runs at the end (never once the bag is back in its pool).
  void PackingItems(engine::Transform& returnPoint, engine::Transform& storageTransform,
                    float duration, std::function<void()> onComplete);

  // The customer's life ended: the holder goes back where it hung, whole, and the bag open to
  // its pool.
  void OnObjectBrainUninitialised(world::ObjectBrain& brain) override;
  // A bag starts open.
  void Awake() override { Open(); }
  void OnDestroy() override { KillTweens(); }

 private:
  void KillTweens();
  void Open();

  engine::Ref<engine::Transform> itemHolderTransform_;
  engine::Ref<engine::Transform> storageParent_;
  tween::Sequence sequence_;
  tween::Tween jump_;
};
ZORREL_REFLECT(PaperBagBehaviour, skinnedMesh)

}  // namespace zorrel::stations
