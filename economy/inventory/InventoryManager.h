// Counts things by id for the current scene: what the player carries, sells and packs, thieves
// caught and online orders done. Quests count its add, sell and pack events; the transaction
// manager takes payment in items from it, and the player's stack then drops the items paid.
#pragma once

#include <string>

#include "data/master/BaseDataManager.h"
#include "economy/inventory/InventoryData.h"
#include "platform/di/Inject.h"
#include "platform/engine/Event.h"

namespace zorrel::economy {

class InventoryManager final : public data::BaseDataManager<InventoryData> {
 public:
  using Inject = di::Inject<data::MasterDataManager>;
  explicit InventoryManager(data::MasterDataManager& masterDataManager);

  // Either sign; OnRemovedInventoryItem for 0 or less, OnAddedInventoryItem above.
  void UpdateInventory(const std::string& id, int value);
  void SellItem(const std::string& id, int value);
  // Only raises OnPackInventoryItem; no count changes.
  void PackItem(const std::string& id, int value);
  // Takes up to `value` units from a positive count and returns the unpaid rest.
  int TryPay(const std::string& itemId, int value);
  bool HasItem(const std::string& itemId, int value) const;

  // (item id, amount), raised synchronously in subscription order.
  EventSink<const std::string&, int> OnAddedInventoryItem() { return onAddedInventoryItem_.Sink(); }
  EventSink<const std::string&, int> OnRemovedInventoryItem() {
    return onRemovedInventoryItem_.Sink();
  }
  EventSink<const std::string&, int> OnSellInventoryItem() { return onSellInventoryItem_.Sink(); }
  EventSink<const std::string&, int> OnPayInventoryItem() { return onPayInventoryItem_.Sink(); }
  EventSink<const std::string&, int> OnPackInventoryItem() { return onPackInventoryItem_.Sink(); }

 protected:
  void OnDataLoaded() override;

 private:
  // False, with a message, until the record has arrived.
  bool Counting(const std::string& id) const;

  Event<const std::string&, int> onAddedInventoryItem_;
  Event<const std::string&, int> onRemovedInventoryItem_;
  Event<const std::string&, int> onSellInventoryItem_;
  Event<const std::string&, int> onPayInventoryItem_;
  Event<const std::string&, int> onPackInventoryItem_;
};

}  // namespace zorrel::economy
