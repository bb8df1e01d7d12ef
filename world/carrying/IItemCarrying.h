// Anything that holds a stack of items: an actor's hands, a station's storage. Cases are owned
// by the stack that holds them and handed over whole.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/carrying/ItemStorageCase.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::engine {
class Transform;
}

namespace zorrel::world {

class IItemCarrying : public IObjectController {
 public:
  virtual engine::Transform& Transform() const = 0;
  // Bottom first.
  virtual const std::vector<std::unique_ptr<ItemStorageCase>>& CarryingItemsList() const = 0;
  virtual bool HasItem(const std::string& itemType) const = 0;
  virtual void AddItemStorageCase(std::unique_ptr<ItemStorageCase> itemCase) = 0;
  // Takes the top-most item of the type off and uses its case up.
  virtual bool RemoveItem(const std::string& itemType) = 0;
  // Takes the top-most item of the type off and hands its case out.
  virtual bool RemoveItem(const std::string& itemType, std::unique_ptr<ItemStorageCase>& out) = 0;
  virtual bool HasFreeSpace() const = 0;
  virtual int GetRemainingCapacity() const = 0;
  virtual float GetPickupDuration() const = 0;
};

}  // namespace zorrel::world
