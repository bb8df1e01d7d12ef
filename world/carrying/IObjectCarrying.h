// Carriers of customer animals, places that hold one, and animals that can be picked up.
#pragma once

#include <span>

#include "scene/blueprint/CustomerRecord.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::engine {
class Transform;
}

namespace zorrel::world {

class CustomerObjectBrain;

class IObjectCarrying : public IObjectController {
 public:
  virtual engine::Transform& Transform() const = 0;
  virtual bool IsCustomerCarrying() const = 0;
  virtual void CarryCustomer(CustomerObjectBrain& animal) = 0;
  // The top-most arrived animal of an allowed type, or nullptr.
  virtual CustomerObjectBrain* GetObject(
      std::span<const scene::CustomerRecord::Type> allowedAnimalTypes) const = 0;
  virtual bool RemoveObject(CustomerObjectBrain& animal) = 0;
  virtual bool IsCustomerPickupAllowed() const = 0;
  virtual float GetPickupDuration() const = 0;
};

class IObjectHolder {
 public:
  virtual ~IObjectHolder() = default;
  virtual engine::Transform& Transform() const = 0;
  // Someone picked up an animal held here.
  virtual void OnCustomerPicked(CustomerObjectBrain& animal) = 0;
};

class IAbleToPick {
 public:
  virtual ~IAbleToPick() = default;
  virtual void OnPicked(IObjectCarrying* carrying) = 0;
  virtual void OnDropped() = 0;
};

}  // namespace zorrel::world
