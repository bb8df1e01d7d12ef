#include "scene/tables/TableZoneBehaviour.h"

#include "scene/points/PointFields.h"
#include "scene/tables/TableBehaviour.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (RegisterPoint<TableZoneBehaviour>("TableZoneBehaviour")
         .Field("tableBehaviours", &TableZoneBehaviour::tableBehaviours),
     true);
}  // namespace

void TableZoneBehaviour::BindData(TableGroupData& data, scene::Zone& zone) {
  BindData(data);
  zone_ = &zone;
}

}  // namespace zorrel::scene
