// A carrier for tests: a stack of items that hands them out top first, as the player's and the
// workers' carriers do, with a capacity and pickup time a test sets, and the scaled time at which
// each item landed on it.
#pragma once

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "world/carrying/IItemCarrying.h"
#include "world/carrying/ItemStorageCase.h"

namespace zorrel::testing {

class FakeCarrier final : public engine::Component, public world::IItemCarrying {
 public:
  int capacity = 3;
  float pickupDuration = 0.5f;
  std::vector<std::unique_ptr<world::ItemStorageCase>> items;
  std::vector<float> landedAt;  // scaled time of each add

  engine::Transform& Transform() const override { return transform(); }
  const std::vector<std::unique_ptr<world::ItemStorageCase>>& CarryingItemsList() const override {
    return items;
  }
  bool HasItem(const std::string& type) const override {
    for (const auto& item : items)
      if (item->ItemType() == type)
        return true;
    return false;
  }
  void AddItemStorageCase(std::unique_ptr<world::ItemStorageCase> itemCase) override {
    landedAt.push_back(engine::Time::time());
    items.push_back(std::move(itemCase));
  }
  // An item taken without a taker is used up, as on a real carrier.
  bool RemoveItem(const std::string& type) override {
    std::unique_ptr<world::ItemStorageCase> out;
    if (!RemoveItem(type, out))
      return false;
    out->Reset();
    return true;
  }
  bool RemoveItem(const std::string& type, std::unique_ptr<world::ItemStorageCase>& out) override {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if ((*it)->ItemType() == type) {
        out = std::move(*it);
        items.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }
  bool HasFreeSpace() const override { return GetRemainingCapacity() > 0; }
  int GetRemainingCapacity() const override { return capacity - static_cast<int>(items.size()); }
  float GetPickupDuration() const override { return pickupDuration; }
};

}  // namespace zorrel::testing
