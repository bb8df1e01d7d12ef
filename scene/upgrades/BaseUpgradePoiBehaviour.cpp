/*
 * Binds an upgrade point to its saved record, then keeps its zone without owning it; Initialise
 * afterwards applies the point's state through the base class.
 */
#include "scene/upgrades/BaseUpgradePoiBehaviour.h"

#include "platform/engine/ComponentRegistry.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BaseUpgradePoiBehaviour>(), true);
}  // namespace

void BaseUpgradePoiBehaviour::BindData(scene::Zone& zone, UpgradePoiData& data) {
  BindData(data);
  zone_ = &zone;
}

void BaseUpgradePoiBehaviour::Initialise() {
  InitialisePoiState();
}

}  // namespace zorrel::scene
