// One carried item on its way between dispensers, carriers, tables and customers: the item's
// pooled view, its id and table rows, and the pooled holder the view sits in (what carriers and
// tables move). A case owns the tweens it runs and kills them when it is reset.
#pragma once

#include <string>

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace zorrel::scene {
struct ItemRecord;
struct ItemReplacementRecord;
}  // namespace zorrel::scene

namespace zorrel::world {

class ItemStorageCase {
 public:
  ItemStorageCase(engine::GameObject* itemObject, std::string itemType,
                  const scene::ItemRecord* itemRecord,
                  const scene::ItemReplacementRecord* itemReplacementRecord,
                  engine::GameObject* storageObject);
  ~ItemStorageCase();
  ItemStorageCase(const ItemStorageCase&) = delete;
  ItemStorageCase& operator=(const ItemStorageCase&) = delete;

  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  engine::GameObject* ItemObject() const { return itemObject_.Get(); }
  const std::string& ItemType() const { return itemType_; }
  const scene::ItemRecord* ItemRecord() const { return itemRecord_; }
  const scene::ItemReplacementRecord* ItemReplacementRecord() const {
    return itemReplacementRecord_;
  }
  bool IsPicked() const { return isPicked_; }
  // The customer carrying it has paid for it: a later charge skips it.
  bool IsCharged() const { return isCharged_; }
  void MarkAsCharged() { isCharged_ = true; }
  engine::GameObject* StorageObject() const { return storageObject_.Get(); }
  // The stacking height of the item's current look.
  float ModelHeight() const;

  // Sets the flag and detaches the holder, keeping it where it is in the world.
  void MarkAsPicked(bool value);
  // The case is used up: holder detached and hidden, view back in its pool. Safe to repeat.
  void Reset();
  bool CanSwapItem(const scene::ItemReplacementRecord& record) const;
  void SwapItem(engine::GameObject* itemObject, const scene::ItemReplacementRecord* record,
                float disappearTime, core::Ease::Type disappearType, float appearTime,
                core::Ease::Type appearType);
  // A scale tween on the view that this case runs (and kills when it is reset).
  void SetViewTween(core::TweenCasePtr tween);
  // Puts the view where its holder is in the world, unless it already sits on the holder with
  // no offset. Nothing happens while either is gone. True when no sync is due until the view is
  // placed again: it sits on its holder, or it or the holder is gone.
  bool SyncViewToStorage();
  // The listener told of every placement of the view (see engine::PlacementListener), of a new
  // view and of the case being picked; nullptr for none. The case keeps it on whichever view it
  // holds, and takes it off a view it lets go of; Reset drops it.
  void ListenToView(engine::PlacementListener* listener);

 private:
  void KillTweens();
  // Makes the view a swap brought the case's view and returns the one it replaces; nothing when
  // no swap waits for its old view to vanish.
  void HandOverSwappedView();
  void SetItemObject(const engine::Ref<engine::GameObject>& itemObject);
  void AttachViewListener();
  void DetachViewListener();

  int index_ = 0;
  engine::Ref<engine::GameObject> itemObject_;
  // The transforms of the view and the holder, kept with their references so the per-frame sync
  // reads them without going through their objects; used only while the reference resolves.
  engine::Transform* itemTransform_ = nullptr;
  std::string itemType_;
  const scene::ItemRecord* itemRecord_ = nullptr;
  const scene::ItemReplacementRecord* itemReplacementRecord_ = nullptr;
  bool isPicked_ = false;
  bool isCharged_ = false;
  engine::Ref<engine::GameObject> storageObject_;
  engine::Transform* storageTransform_ = nullptr;
  core::TweenCasePtr viewTween_;
  core::TweenCasePtr swapTween_;
  // A swap whose old view has not vanished yet: the view and look it brings.
  bool swapPending_ = false;
  engine::Ref<engine::GameObject> swapNext_;
  const scene::ItemReplacementRecord* swapRecord_ = nullptr;
  engine::PlacementListener* viewListener_ = nullptr;
  bool reset_ = false;
};

// Gives a pooled view back to its pool (or hides it when it came from none).
void ReturnToPool(engine::GameObject& object);

}  // namespace zorrel::world
