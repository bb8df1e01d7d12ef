// The player's item journal, saved as "LD-ItemJournal": per item type whether it is unlocked,
// which look is chosen, and per look whether it is bought and how far paying it with rewarded
// ads has come. The "Item" table rows are attached again after every load.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/records/LocalData.h"
#include "economy/transactions/PaymentProgress.h"
#include "platform/engine/Event.h"
#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"

namespace zorrel::scene {

struct ItemRecord;
struct ItemReplacementRecord;

class ItemReplacementData {
 public:
  int Id = 0;
  rx::ReactiveProperty<bool> IsOpened{false};
  std::optional<economy::PaymentProgress> AdsPaymentProgresses;
  const ItemReplacementRecord* Record = nullptr;

  // A progress owing the row's number of rewarded ads for this look.
  void InitializeAdsPaymentProgress();
  // Owes the whole number of ads again.
  void RenewAdsPaymentProgress();
};
ZORREL_REFLECT(ItemReplacementData, Id, IsOpened, AdsPaymentProgresses)

class ItemData {
 public:
  std::string Id;
  rx::ReactiveProperty<bool> IsOpened{false};
  int SelectedIndex = 0;
  std::map<int, ItemReplacementData> ItemReplacementDatas;
  const ItemRecord* Record = nullptr;
  // The pending choice of the item-look screen.
  int CachedIndex = 0;
  // Told after a changed selection is applied. The journal lives for the whole run: every scene
  // subscriber keeps the handle and drops it when it dies.
  EventSink<ItemData*> OnApplyChanges() { return onApplyChanges_.Sink(); }

  ItemData() = default;
  // A copy holds the same saved state and none of the subscribers.
  ItemData(const ItemData& other);
  ItemData& operator=(const ItemData& other);
  ItemData(ItemData&&) noexcept = default;
  ItemData& operator=(ItemData&&) noexcept = default;

  void Initialize() { CachedIndex = SelectedIndex; }
  void UpdateSelection(int newIndex) { CachedIndex = newIndex; }
  // Makes the pending choice the selection and tells OnApplyChanges; nothing when unchanged.
  void ApplyChanges();
  // The chosen look; null when the saved selection names no look.
  ItemReplacementData* GetCurrentItem();
  const ItemReplacementData* GetCurrentItem() const;

 private:
  Event<ItemData*> onApplyChanges_;
};
ZORREL_REFLECT(ItemData, Id, IsOpened, SelectedIndex, ItemReplacementDatas)

class ItemJournal final : public core::ILocalData, public core::IUserData {
 public:
  std::map<std::string, ItemData> ItemDatas;
};
ZORREL_REFLECT_CLASS(ItemJournal, (reflect::Interfaces<core::ILocalData, core::IUserData>),
                     ItemDatas)

}  // namespace zorrel::scene
