// The stack of items in a human actor's hands: items stack upwards on the actor's storage
// anchor, a label over the stack shows carried/capacity (red when full), and every change is
// told to the actor's own components. Items and animals are never carried at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Color.h"
#include "world/carrying/IItemCarrying.h"
#include "world/hub/HumanObjectBrain.h"

namespace zorrel::ui {
class Text;
}

namespace zorrel::world {

class ItemCarryController : public BaseInitObjectController<HumanObjectBrain>,
                            public IItemCarrying,
                            public IComponentListener,
                            private engine::PlacementListener {
 public:
  // Configured in the template.
  bool updateItemsPositionEveryFrame = false;
  engine::GameObject* txtMaxCarryCapacity = nullptr;
  ui::Text* txtMaxCarryCapacityText = nullptr;
  render::Color notFullColor{1, 1, 1, 1};
  render::Color fullColor{1, 0, 0, 1};

  engine::Transform& Transform() const override { return transform(); }
  const std::vector<std::unique_ptr<ItemStorageCase>>& CarryingItemsList() const override {
    return carryingItemsList_;
  }
  bool HasItem(const std::string& itemType) const override;
  void AddItemStorageCase(std::unique_ptr<ItemStorageCase> itemCase) override;
  bool RemoveItem(const std::string& itemType) override;
  bool RemoveItem(const std::string& itemType, std::unique_ptr<ItemStorageCase>& out) override;
  bool HasFreeSpace() const override { return GetRemainingCapacity() > 0; }
  int GetRemainingCapacity() const override;
  float GetPickupDuration() const override;
  void RegisterEvent(IObjectObserver& observer) override;
  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    AddControllerInterfaces<IItemCarrying>(out);
  }

  bool IsItemsCarrying() const { return isItemsCarrying_; }
  int CarryingItemsAmount() const { return static_cast<int>(carryingItemsList_.size()); }
  float CarryingItemsHeight() const { return carryingItemsHeight_; }
  float Capacity() const;
  // The type of the top item, or "".
  std::string GetItem() const;
  std::string GetItemNumberString() const;
  void TakeItem(ItemStorageCase* itemCase);
  void PayItem(const std::string& itemType, int itemNumber);
  void RemoveItems(bool disableHands);
  void OnChangeStorageTransform(engine::Transform* storage);

  void LateUpdate() override;
  // Put away (or back in its pool) the actor lets go of everything and lowers its hands.
  void OnDisable() override;

 protected:
  void Initialize() override;
  void Uninitialize() override;

 private:
  int FindTop(const std::string& itemType) const;
  std::unique_ptr<ItemStorageCase> TakeOut(int index);
  void RegroupItems();
  void ClearWhenEmpty(float handsDuration);
  void UpdateItemUIText();
  engine::Transform* Anchor() const;
  // A carried view was placed, a case joined or was picked: the sync looks at every view again,
  // from this frame's late update if the controller's turn has not come yet. (The controller
  // rests out of the frame loop while every picked view sat on its holder with no offset at the
  // last sync, or was gone, and none has been placed since.)
  void PlacementChanged() override { SetTicking(true); }

  bool isItemsCarrying_ = false;
  float carryingItemsHeight_ = 0;
  std::vector<std::unique_ptr<ItemStorageCase>> carryingItemsList_;
  std::vector<Subscription> subscriptions_;
  std::string labelText_;
};
ZORREL_REFLECT(ItemCarryController, updateItemsPositionEveryFrame, txtMaxCarryCapacity,
               txtMaxCarryCapacityText, notFullColor, fullColor)

}  // namespace zorrel::world
