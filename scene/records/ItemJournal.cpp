/*
 * Keeps an item's chosen look and the ad payment of each look. A choice waits in CachedIndex until
 * ApplyChanges moves it to SelectedIndex, which GetCurrentItem looks up.
 */
#include "scene/records/ItemJournal.h"

#include "scene/blueprint/ItemRecord.h"

namespace zorrel::scene {

void ItemReplacementData::InitializeAdsPaymentProgress() {
  economy::CostRecord cost;
  cost.CostAssetId = "ItemReplacement";
  // Without an attached row the progress owes 0 ads, so attach the row first.
  cost.CostAmount = Record != nullptr ? static_cast<float>(Record->PurchaseAdsAmount) : 0.0f;
  cost.PaymentType = economy::PaymentType::Ads;
  AdsPaymentProgresses = economy::PaymentProgress(cost);
}

void ItemReplacementData::RenewAdsPaymentProgress() {
  if (AdsPaymentProgresses)
    AdsPaymentProgresses->Renew();
}

ItemData::ItemData(const ItemData& other)
    : Id(other.Id),
      IsOpened(other.IsOpened),
      SelectedIndex(other.SelectedIndex),
      ItemReplacementDatas(other.ItemReplacementDatas),
      Record(other.Record),
      CachedIndex(other.CachedIndex) {}

ItemData& ItemData::operator=(const ItemData& other) {
  Id = other.Id;
  IsOpened = other.IsOpened;
  SelectedIndex = other.SelectedIndex;
  ItemReplacementDatas = other.ItemReplacementDatas;
  Record = other.Record;
  CachedIndex = other.CachedIndex;
  return *this;
}

void ItemData::ApplyChanges() {
  if (SelectedIndex == CachedIndex)
    return;
  // Stored before the event, so a subscriber calling GetCurrentItem already gets the new look.
  SelectedIndex = CachedIndex;
  onApplyChanges_.Invoke(this);
}

ItemReplacementData* ItemData::GetCurrentItem() {
  // Uses find because operator[] would add an empty look to the saved map.
  auto found = ItemReplacementDatas.find(SelectedIndex);
  return found == ItemReplacementDatas.end() ? nullptr : &found->second;
}

const ItemReplacementData* ItemData::GetCurrentItem() const {
  // The cast is harmless: the other overload only looks up.
  return const_cast<ItemData*>(this)->GetCurrentItem();
}

}  // namespace zorrel::scene
