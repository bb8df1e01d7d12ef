// The stack of customer animals in a human actor's arms: animals fly into the hands, stack by
// their carrying heights, are dropped around the carrier or set down near the drop-off point,
// and can be taken from a courier's arms by another carrier.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/carrying/AnimalStorageCase.h"
#include "world/carrying/IObjectCarrying.h"
#include "world/hub/HumanObjectBrain.h"

namespace zorrel::world {

class ShipperAnimatorCallbackHandler;

// One object plays two sides of a hand-over. PackageController::OnPicked gives it an animal
// through CarryCustomer, the IObjectCarrying side; PackageController::OnLeaveObjectHolder tells it
// that an animal is going elsewhere through OnCustomerPicked, the IObjectHolder side. An animal
// moving between two carriers therefore reaches both sides, on different instances.
class ObjectCarryController : public BaseInitObjectController<HumanObjectBrain>,
                              public IObjectCarrying,
                              public IObjectHolder,
                              public IComponentListener {
 public:
  // Configured in the template.
  bool updateCarryingPositionEveryFrame = false;

  static int PICK_HASH();

  engine::Transform& Transform() const override { return transform(); }
  // Answers from a flag and not from the list, so code that changes carryingAnimalsList_ has to
  // keep isAnimalCarrying_ in step with it.
  bool IsCustomerCarrying() const override { return isAnimalCarrying_; }
  void CarryCustomer(CustomerObjectBrain& animal) override { AddAnimalToStorageCase(animal); }
  CustomerObjectBrain* GetObject(
      std::span<const scene::CustomerRecord::Type> allowedAnimalTypes) const override;
  bool RemoveObject(CustomerObjectBrain& animal) override;
  bool IsCustomerPickupAllowed() const override;
  float GetPickupDuration() const override;
  void OnCustomerPicked(CustomerObjectBrain& animal) override;
  void RegisterEvent(IObjectObserver& observer) override;
  void ObjectControllerInterfaces(std::vector<std::type_index>& out) const override {
    AddControllerInterfaces<IObjectCarrying>(out);
  }

  int CarryingCustomerAmount() const { return static_cast<int>(carryingAnimalsList_.size()); }
  // Hands out the live list and not a copy: adding or removing a case while a caller iterates over
  // it invalidates the caller's iterators.
  const std::vector<std::unique_ptr<AnimalStorageCase>>& CarryingAnimalsList() const {
    return carryingAnimalsList_;
  }
  float CarryingAnimalsHeight() const { return carryingAnimalsHeight_; }

  AnimalStorageCase* AddAnimalToStorageCase(CustomerObjectBrain& animal);
  void StartDelivering();
  void DropObjects(bool disableHands);
  void PlaceAnimalOnGround(const PlaceCustomerOnGroundSignal& signal);
  void OnPlaceAnimation();
  void TakeAnimal(CustomerObjectBrain* animal);
  void OnChangeStorageTransform(engine::Transform* storage);
  glm::vec3 GetRandomPlaceCustomerPosition(float angleVariation, float distanceRangeMin,
                                           float distanceRangeMax) const;

  void LateUpdate() override;
  void OnDisable() override;

 protected:
  void Initialize() override;
  void Uninitialize() override;

 private:
  int FindArrived(const CustomerObjectBrain& animal) const;
  void RegroupAnimals();
  void KillPlacing();
  engine::Transform* Anchor() const;

  bool isAnimalCarrying_ = false;
  float carryingAnimalsHeight_ = 0;
  // Owns the cases. Each one sits behind its own unique_ptr, so an AnimalStorageCase pointer stays
  // valid when the vector grows or reorders, and dies when its entry is erased; callers of
  // AddAnimalToStorageCase must not delete what they get.
  std::vector<std::unique_ptr<AnimalStorageCase>> carryingAnimalsList_;
  core::TweenCasePtr animalPlacingPositionTweenCase_;
  core::TweenCasePtr animalPlacingRotationTweenCase_;
  ShipperAnimatorCallbackHandler* shipperAnimatorCallbackHandler_ = nullptr;
  // Held by value because a sender such as ShipperDeliveringStateBehaviour dispatches a local
  // signal that is gone once its callback returns.
  PlaceCustomerOnGroundSignal cachePlaceCustomerSignal_;
  std::vector<Subscription> subscriptions_;
};
ZORREL_REFLECT(ObjectCarryController, updateCarryingPositionEveryFrame)

}  // namespace zorrel::world
