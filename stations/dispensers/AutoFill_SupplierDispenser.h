// A supplier that produces its own stock: a machine that fills its shelf with the outputs of its
// "AutoFillDispenser" row, which the player and workers then take from. The zone hands it its own
// record instead of a plain dispenser's.
#pragma once

#include "stations/dispensers/SupplierDispenser.h"

namespace zorrel::scene {
class Zone;
}

namespace zorrel::stations {

class AutoFill_SupplierDispenser : public SupplierDispenser {
 public:
  scene::AutoFillDispenserData* AutoFillDispenserData() const { return autoFillDispenserData_; }
  scene::Zone* Zone() const { return zone_; }

  // Binds the record, keeps the zone, and supplies the row's first output.
  virtual void SetAutoFillDispenserData(scene::AutoFillDispenserData& data, scene::Zone& zone);
  // A plain dispenser record is not this supplier's: it keeps the one the zone set.
  void BindData(scene::DispenserData& data) override;

 private:
  scene::AutoFillDispenserData* autoFillDispenserData_ = nullptr;
  scene::Zone* zone_ = nullptr;
};
ZORREL_REFLECT_CLASS(AutoFill_SupplierDispenser, (reflect::Base<SupplierDispenser>))

}  // namespace zorrel::stations
