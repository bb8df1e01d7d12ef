// A crafter: a machine of a zone that turns input items brought by carriers into output items
// that carriers take away, with technicians of its own. The zone hands it its record and the
// scene container that makes its technician roster.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/ValueTypes.h"
#include "stations/dispensers/BaseDispenser.h"

namespace zorrel::di {
class Container;
}
namespace zorrel::scene {
class Zone;
class WorkerZoneController;
}  // namespace zorrel::scene

namespace zorrel::stations {

class TransformerDispenser : public BaseDispenser {
 public:
  TransformerDispenser();
  ~TransformerDispenser() override;

  scene::CrafterData* CrafterData() const { return crafterData_; }
  scene::Zone* Zone() const { return zone_; }
  scene::WorkerZoneController* TechnicianController() const { return technicianController_.get(); }

  // Binds the record, keeps the zone and makes the technician roster over the record's slots.
  virtual void SetCrafterData(scene::CrafterData& crafterData, di::Container& instantiator,
                              scene::Zone& zone);

  // The inputs, the production and the outputs come with the crafter's own production loop;
  // until then a crafter serves nothing.
  bool SuppliesItem(const std::string& /*type*/) const override { return false; }
  int MarkItemOrdered(const std::string& /*type*/, int /*amount*/) override { return 0; }

 private:
  scene::CrafterData* crafterData_ = nullptr;
  scene::Zone* zone_ = nullptr;
  std::unique_ptr<scene::WorkerZoneController> technicianController_;
};
ZORREL_REFLECT_CLASS(TransformerDispenser, (reflect::Base<scene::BasePoiObject>),
                     DispenserIndexInZone, pickupIndicatorBehaviour, interactableZoneBehaviour)

}  // namespace zorrel::stations
