// An item source that workers order from: whether it gives a type, how many of an order it
// grants, and which item it would hand out next.
#pragma once

#include <string>

namespace zorrel::stations {

class IItemHolder {
 public:
  virtual ~IItemHolder() = default;
  virtual bool IsSupplyItem(const std::string& type) const = 0;
  // Reserves up to `amount` items of the type and answers how many it granted.
  virtual int MarkItemOrdered(const std::string& type, int amount) = 0;
  // The item type a pick would give now, or "" when there is none.
  virtual std::string OrderRandomSupplyItem() = 0;
};

}  // namespace zorrel::stations
