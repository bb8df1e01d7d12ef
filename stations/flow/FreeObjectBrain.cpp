/*
 * Registers FreeObjectBrain with the global component registry when the program's static objects
 * are initialized.
 */
#include "stations/flow/FreeObjectBrain.h"

#include "platform/engine/ComponentRegistry.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<FreeObjectBrain>(), true);
}  // namespace

}  // namespace zorrel::stations
