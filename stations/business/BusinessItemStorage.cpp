#include "stations/business/BusinessItemStorage.h"

#include "platform/engine/ComponentRegistry.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessItemStorage>(), true);
}  // namespace

}  // namespace zorrel::stations
