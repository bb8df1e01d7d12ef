// A treatment table of a zone: a nurse or the player lays a sick animal on it, and it is busy
// from the moment a nurse heads for it until the animal lies there.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "world/carrying/IObjectCarrying.h"

namespace zorrel::scene {

class BasePoiObject;

class TableBehaviour : public engine::Component, public world::IObjectHolder {
 public:
  // Configured in the template: the table's purchase point (none: always open).
  BasePoiObject* poiObject = nullptr;
  std::vector<CustomerRecord::Type> allowedAnimalTypes;
  bool isAnimalPlaced = false;

  bool IsOpen() const;
  bool IsBusy() const { return isBusy_; }
  void MarkAsBusy() { isBusy_ = true; }
  world::CustomerObjectBrain* PlacedAnimal() const { return placedAnimal_; }

  // Takes the top-most untreated animal off the carrier and lays it on the table.
  virtual void PlaceObjectCustomer(world::IObjectCarrying& carrying, bool playSound);

  engine::Transform& Transform() const override { return transform(); }
  void OnCustomerPicked(world::CustomerObjectBrain& animal) override;

 private:
  bool isBusy_ = false;
  world::CustomerObjectBrain* placedAnimal_ = nullptr;
};
ZORREL_REFLECT(TableBehaviour, poiObject, allowedAnimalTypes)

}  // namespace zorrel::scene
