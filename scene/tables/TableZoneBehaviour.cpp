/*
 * Binds a table group to its record first and its zone second, so Zone() still gives the old value
 * during the record's binding.
 */
#include "scene/tables/TableZoneBehaviour.h"

#include "platform/engine/ComponentRegistry.h"
#include "scene/tables/TableBehaviour.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<TableZoneBehaviour>(), true);
}  // namespace

void TableZoneBehaviour::BindData(TableGroupData& data, scene::Zone& zone) {
  BindData(data);
  zone_ = &zone;
}

}  // namespace zorrel::scene
