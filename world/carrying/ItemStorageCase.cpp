#include "world/carrying/ItemStorageCase.h"

#include "core/pools/ObjectPoolManager.h"
#include "core/tween/TweenExtensions.h"
#include "scene/blueprint/ItemRecord.h"

namespace zorrel::world {

void ReturnToPool(engine::GameObject& object) {
  object.transform().SetParent(nullptr);
  if (core::ObjectPoolManager* pools = core::ObjectPoolManager::Instance()) {
    pools->Recycle(&object);
  } else {
    object.SetActive(false);
  }
}

ItemStorageCase::ItemStorageCase(engine::GameObject* itemObject, std::string itemType,
                                 const scene::ItemRecord* itemRecord,
                                 const scene::ItemReplacementRecord* itemReplacementRecord,
                                 engine::GameObject* storageObject)
    : itemObject_(itemObject),
      itemTransform_(itemObject != nullptr ? &itemObject->transform() : nullptr),
      itemType_(std::move(itemType)),
      itemRecord_(itemRecord),
      itemReplacementRecord_(itemReplacementRecord),
      storageObject_(storageObject),
      storageTransform_(storageObject != nullptr ? &storageObject->transform() : nullptr) {}

void ItemStorageCase::SetItemObject(const engine::Ref<engine::GameObject>& itemObject) {
  DetachViewListener();
  itemObject_ = itemObject;
  engine::GameObject* object = itemObject.Get();
  itemTransform_ = object != nullptr ? &object->transform() : nullptr;
  AttachViewListener();
}

void ItemStorageCase::ListenToView(engine::PlacementListener* listener) {
  DetachViewListener();
  viewListener_ = listener;
  AttachViewListener();
}

void ItemStorageCase::AttachViewListener() {
  if (viewListener_ == nullptr)
    return;
  if (itemObject_.IsAlive())
    itemTransform_->SetPlacementListener(viewListener_);
  viewListener_->PlacementChanged();
}

void ItemStorageCase::DetachViewListener() {
  if (viewListener_ != nullptr && itemObject_.IsAlive() &&
      itemTransform_->placementListener() == viewListener_)
    itemTransform_->SetPlacementListener(nullptr);
}

bool ItemStorageCase::SyncViewToStorage() {
  if (!itemObject_.IsAlive())
    return true;
  engine::Transform& view = *itemTransform_;
  // A view sitting on its holder with no offset is already where the sync would put it. (A
  // holder gone since leaves nothing to sync either way.)
  if (view.parent() == storageTransform_ && view.localPosition() == glm::vec3(0) &&
      view.localRotation() == glm::quat(1, 0, 0, 0))
    return true;
  if (!storageObject_.IsAlive())
    return true;
  view.SetPositionAndRotation(storageTransform_->position(), storageTransform_->rotation());
  return false;
}

ItemStorageCase::~ItemStorageCase() {
  KillTweens();
  DetachViewListener();
}

float ItemStorageCase::ModelHeight() const {
  return itemReplacementRecord_ != nullptr ? itemReplacementRecord_->ModelHeight : 0.0f;
}

void ItemStorageCase::MarkAsPicked(bool value) {
  isPicked_ = value;
  if (value && viewListener_ != nullptr)
    viewListener_->PlacementChanged();
  if (engine::GameObject* holder = storageObject_.Get())
    holder->transform().SetParent(nullptr, true);
}

void ItemStorageCase::KillTweens() {
  core::TweenExtensions::KillActive(viewTween_);
  core::TweenExtensions::KillActive(swapTween_);
  viewTween_.reset();
  swapTween_.reset();
}

void ItemStorageCase::SetViewTween(core::TweenCasePtr tween) {
  core::TweenExtensions::KillActive(viewTween_);
  viewTween_ = std::move(tween);
}

void ItemStorageCase::Reset() {
  KillTweens();
  isCharged_ = false;
  if (reset_)
    return;
  reset_ = true;
  // A swap killed before its old view vanished still hands the old view back; the new one goes
  // back with the case below.
  HandOverSwappedView();
  if (engine::GameObject* holder = storageObject_.Get()) {
    holder->transform().SetParent(nullptr, true);
    holder->SetActive(false);
  }
  // Used up, the case tells no one of the view any more: a view back in its pool may already
  // serve another case of the same carrier when this one is taken out.
  ListenToView(nullptr);
  if (engine::GameObject* view = itemObject_.Get())
    ReturnToPool(*view);
}

bool ItemStorageCase::CanSwapItem(const scene::ItemReplacementRecord& record) const {
  return itemReplacementRecord_ == nullptr || record.Level != itemReplacementRecord_->Level;
}

void ItemStorageCase::SwapItem(engine::GameObject* itemObject,
                               const scene::ItemReplacementRecord* record, float disappearTime,
                               core::Ease::Type disappearType, float appearTime,
                               core::Ease::Type appearType) {
  engine::GameObject* holder = storageObject_.Get();
  if (itemObject == nullptr || holder == nullptr)
    return;
  KillTweens();
  // A swap cut short before its old view vanished hands its views over now: the view it brought
  // is the one this swap takes away.
  HandOverSwappedView();
  engine::GameObject* old = itemObject_.Get();
  itemObject->transform().SetLocalScale(glm::vec3(0));
  itemObject->transform().SetParent(&holder->transform(), true);
  itemObject->transform().SetLocalPosition(glm::vec3(0));
  swapPending_ = true;
  swapNext_ = engine::Ref<engine::GameObject>(itemObject);
  swapRecord_ = record;
  auto finish = [this, appearTime, appearType] {
    HandOverSwappedView();
    if (engine::GameObject* view = itemObject_.Get()) {
      swapTween_ = core::TweenExtensions::DOScale(view->transform(), 1.0f, appearTime);
      if (swapTween_)
        swapTween_->SetEasing(appearType);
    }
  };
  if (old == nullptr)
    return finish();
  swapTween_ = core::TweenExtensions::DOScale(old->transform(), 0.0f, disappearTime);
  if (!swapTween_)
    return finish();
  swapTween_->SetEasing(disappearType);
  // The case outlives its tweens: Reset and the destructor kill them first.
  swapTween_->OnComplete(finish);
}

void ItemStorageCase::HandOverSwappedView() {
  if (!swapPending_)
    return;
  swapPending_ = false;
  engine::GameObject* previous = itemObject_.Get();
  // The case lets go of the old view (and its listener) before the view goes back to its pool.
  SetItemObject(swapNext_);
  swapNext_ = {};
  if (previous != nullptr)
    ReturnToPool(*previous);
  itemReplacementRecord_ = swapRecord_;
}

}  // namespace zorrel::world
