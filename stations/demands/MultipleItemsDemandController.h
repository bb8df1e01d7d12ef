// A customer's shopping list: the items a shopper, thief or online-order courier still wants,
// what workers are already fetching for it, and the lines its list indicator shows. Carriers and
// stations hand items over here; each item received goes onto the customer's own stack.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/demands/IInputRequirement.h"
#include "world/demands/IObjectDemand.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::engine {
class Transform;
}

namespace zorrel::stations {

class MultipleItemsIndicatorBehaviour;

// One line of the list as the player sees it.
struct ItemInfo {
  std::string Id;
  int Count = 0;  // received so far
  int MaxCount = 0;
};

class MultipleItemsDemandController : public world::BaseInitObjectController<world::ObjectBrain>,
                                      public world::IObjectDemand,
                                      public world::IItemCaseDemand,
                                      public world::IInputRequirement {
 public:
  // Configured in the template.
  engine::Transform* inputPoint = nullptr;
  MultipleItemsIndicatorBehaviour* inputItemsIndicator = nullptr;
  world::ObjectState nextStateAfterTreated = world::ObjectState::Treated;
  bool activateAnotherStateAfterARequirement = false;
  world::ObjectState nextStateAfterARequirement = world::ObjectState::GoToStore;

  // IObjectDemand
  bool IsTreated() const override;
  bool IsMeetRequire(world::IItemCarrying& carrying) override;
  void TreatRequirement(world::IItemCarrying& carrying) override;
  void TreatAllRequirements(world::IItemCarrying& carrying) override { TreatRequirement(carrying); }
  void StopTreatRequirement() override {}
  glm::vec3 GetDemandPosition() const override;
  const world::RequirementMap& GetRequiredItems() const override { return RequiredItems(); }
  void MarkItemPreparing(const std::string& itemType, int value) override;
  void ShowIndicator() override;

  // IItemCaseDemand: a wanted case goes onto the customer's stack; any other is reset (logged),
  // since the caller already took it out of its storage.
  void TreatRequirement(std::unique_ptr<world::ItemStorageCase> itemCase) override;

  // IInputRequirement
  const std::shared_ptr<world::RequirementMap>& InputRequirements() const override {
    return inputRequirements_;
  }
  EventSink<> OnTreatedAllRequirements() override { return onTreatedAllRequirements_.Sink(); }
  void SetInputRequirements(std::shared_ptr<world::RequirementMap> requirements) override;
  void TreatAllRequirements() override;

  // Count still wanted less what workers fetch, only where above 0. The map is kept by the
  // demand and refilled at each call: copy the ids before handing items over while walking it.
  const world::RequirementMap& RequiredItems() const;
  const world::RequirementMap& PreparingItems() const { return preparingItems_; }
  const ItemInfo* FindItemInfo(const std::string& id) const;

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<world::IObjectDemand, world::IItemCaseDemand,
                                   world::IInputRequirement>(out);
  }

 protected:
  void Initialize() override;
  // Puts the case on the customer's own stack.
  void Receive(std::unique_ptr<world::ItemStorageCase> itemCase);
  // Counts one received item of the type; false (and nothing changed) when it is not wanted.
  bool TakeOne(const std::string& itemType);
  void LowerPreparing(const std::string& id);
  void RefreshLine(const std::string& id, int remaining);
  void DisableLine(const std::string& id);
  void CompleteRequirement(const std::string& id);
  void SetState(world::ObjectState state);

  world::RequirementMap& Requirements() { return *inputRequirements_; }

 private:
  std::shared_ptr<world::RequirementMap> inputRequirements_ =
      std::make_shared<world::RequirementMap>();
  world::RequirementMap preparingItems_;
  std::vector<ItemInfo> itemInfos_;
  mutable world::RequirementMap requiredItems_;
  std::vector<std::pair<std::string, int>> snapshot_;
  Event<> onTreatedAllRequirements_;
};
ZORREL_REFLECT(MultipleItemsDemandController, inputPoint, inputItemsIndicator,
               nextStateAfterTreated, activateAnotherStateAfterARequirement,
               nextStateAfterARequirement)

}  // namespace zorrel::stations
