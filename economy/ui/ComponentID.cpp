/*
 * Gives a component a fresh identifier on request and tests an identifier by counting its holders.
 */
#include "economy/ui/ComponentID.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace zorrel::economy {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<ComponentID>(), true);
}  // namespace

void ComponentID::ResetId() {
  id.Value = engine::Random::Shared().NewGuid();
  engine::Debug::Log("Setting new ID on object " + gameObject().name() + ": " + id.Value);
}

bool ComponentID::IsUnique(const std::string& id) {
  int found = 0;
  // Each match adds 1, so an id that nobody holds counts 0 and a shared one 2 or more; both give
  // false.
  for (const ComponentID* component : engine::FindObjectsOfType<ComponentID>(true))
    found += component->id.Value == id;
  return found == 1;
}

}  // namespace zorrel::economy
