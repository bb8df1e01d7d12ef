// The stock of a selling station: carriers fill it with the one item it sells, and the station
// hands its items to the customers in line. Shoppers look for a station by its item.
#pragma once

#include <string>

#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "stations/business/BusinessModelBrain.h"
#include "world/hub/ObjectComponents.h"

namespace zorrel::stations {

class BusinessItemStorage : public world::BaseInitObjectController<BusinessModelBrain> {
 public:
  // Configured in the station's template: the only item it takes and gives.
  std::string allowedItem;

  // Items in stock. The stock is filled and served with the station's serving loop; until then a
  // storage holds none.
  virtual int CurrentItemCount() const { return 0; }
};
ZORREL_REFLECT(BusinessItemStorage, allowedItem)

}  // namespace zorrel::stations
