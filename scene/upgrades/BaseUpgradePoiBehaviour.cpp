#include "scene/upgrades/BaseUpgradePoiBehaviour.h"

#include "scene/points/PointFields.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (RegisterPoint<BaseUpgradePoiBehaviour>("BaseUpgradePoiBehaviour")
         .Field("IndexInZone", &BaseUpgradePoiBehaviour::IndexInZone),
     true);
}  // namespace

void BaseUpgradePoiBehaviour::BindData(scene::Zone& zone, UpgradePoiData& data) {
  BindData(data);
  zone_ = &zone;
}

void BaseUpgradePoiBehaviour::Initialise() {
  InitialisePoiState();
}

}  // namespace zorrel::scene
