/*
 * Registers the spawner type by name during static initialisation and stores what its zone hands
 * it.
 */
#include "world/boosters/ObjectSpawner.h"

#include "platform/engine/ComponentRegistry.h"

namespace zorrel::world {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<ObjectSpawner>("ObjectSpawner"), true);
}  // namespace

// Both arguments must outlive the spawner's use of them, as only their addresses are kept.
void ObjectSpawner::Initialise(scene::Zone& zone, const scene::ObjectSpawnerRecord& record) {
  zone_ = &zone;
  record_ = &record;
}

}  // namespace zorrel::world
