// The demand of a sick animal: the one item that cures its sickness, the look it wears while
// sick and the item indicator above it. The cure plays the sickness's particle, ends the look and
// sends the animal on to Treated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Ref.h"
#include "world/demands/IObjectDemand.h"
#include "world/hub/CustomerObjectBrain.h"

namespace zorrel::scene {
class SicknessBehaviour;
class SicknessController;
class ItemController;
struct SicknessRecord;
}  // namespace zorrel::scene

namespace zorrel::stations {

class ItemIndicatorBehaviour;

class SicknessDemandController : public world::BaseInitObjectController<world::CustomerObjectBrain>,
                                 public world::IComponentListener,
                                 public world::IObjectDemand {
 public:
  // The particle the animal's leaving behaviour plays.
  static int PARTICLE_HEART_TRAIL_HASH();

  // From the scene's container at each life; tests may set them.
  scene::SicknessController* sicknessController = nullptr;
  scene::ItemController* itemController = nullptr;

  const scene::SicknessRecord* ActiveSickness() const { return activeSickness_; }
  scene::SicknessBehaviour* ActiveSicknessBehaviour() const;
  bool IsCured() const { return isCured_; }
  // What the look adds to the carry-stack height; 0 without one.
  float GetExtraCarryingHeight() const;

  void RegisterEvent(world::IObjectObserver& observer) override;
  // Asks for the look and shows it when it arrives; a look arriving after the animal was cured,
  // recycled or given another sickness goes back to its pool.
  async::Task<> SetSickness(const scene::SicknessRecord* record);
  void DisableSickness(bool withParticle);

  // IObjectDemand
  bool IsTreated() const override { return isCured_; }
  bool IsMeetRequire(world::IItemCarrying& carrying) override;
  // Cures only when the carrier really gave the item up.
  void TreatRequirement(world::IItemCarrying& carrying) override;
  void TreatAllRequirements(world::IItemCarrying& carrying) override { TreatRequirement(carrying); }
  glm::vec3 GetDemandPosition() const override;
  const world::RequirementMap& GetRequiredItems() const override { return requiredItems_; }
  void ShowIndicator() override;

  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    world::AddControllerInterfaces<world::IObjectDemand>(out);
  }

 protected:
  void Initialize() override;
  void Uninitialize() override;

 private:
  async::Task<> SpawnIndicator();
  void Cure();
  void HideIndicator();
  void SetState(world::ObjectState state);
  // No sickness wanted; a sickness still on its way will not be taken.
  void ForgetSickness();
  void TakeSickness(const scene::SicknessRecord& record);

  bool isCured_ = false;
  const scene::SicknessRecord* activeSickness_ = nullptr;
  engine::Ref<scene::SicknessBehaviour> activeSicknessBehaviour_;
  engine::Ref<ItemIndicatorBehaviour> itemIndicatorBehaviour_;
  world::RequirementMap requiredItems_;
  // Bumped whenever the sickness the animal wears changes, so late looks know they are stale.
  std::uint64_t sicknessGeneration_ = 0;
  // Bumped by each SetSickness and each new life: only the latest request sets the sickness.
  std::uint64_t sicknessRequest_ = 0;
  std::vector<Subscription> subscriptions_;
};

}  // namespace zorrel::stations
