// The saved state of every purchasable point of a level (levels, zones, table groups, tables,
// dispensers, queue tables, stations, upgrade points): its id, the money already placed on its
// pad and its state. The table row it belongs to is attached after loading and never saved.
#pragma once

#include "platform/reflect/Reflect.h"
#include "platform/rx/ReactiveProperty.h"
#include "scene/points/PoiState.h"

namespace zorrel::scene {

class IPurchaseObjectRecord;

class IPurchasableObjectData {
 public:
  IPurchasableObjectData() = default;
  IPurchasableObjectData(const IPurchasableObjectData&) = default;
  IPurchasableObjectData& operator=(const IPurchasableObjectData&) = default;
  IPurchasableObjectData(IPurchasableObjectData&&) noexcept = default;
  IPurchasableObjectData& operator=(IPurchasableObjectData&&) noexcept = default;
  virtual ~IPurchasableObjectData() = default;

  int Id = 0;
  int PlacedCurrencyAmount = 0;
  PoiStateProperty State;

  // The attached row, or null before attachment.
  virtual const IPurchaseObjectRecord* Record() const = 0;
};

}  // namespace zorrel::scene
