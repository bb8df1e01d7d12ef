#include "stations/flow/FreeObjectBrain.h"

#include "platform/engine/ComponentRegistry.h"
#include "world/hub/BrainFields.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (world::BrainFields(
         engine::ComponentRegistry::Global().Register<FreeObjectBrain>("FreeObjectBrain")),
     true);
}  // namespace

}  // namespace zorrel::stations
