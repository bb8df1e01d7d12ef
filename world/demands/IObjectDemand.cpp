/*
 * Looks up a brain's demand and passes single stored items to demands that accept them.
 */
#include "world/demands/IObjectDemand.h"

#include <fmt/format.h>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "world/carrying/ItemStorageCase.h"
#include "world/hub/ObjectBrain.h"

namespace zorrel::world {

IObjectDemand* DemandOf(const ObjectBrain* brain) {
  return brain != nullptr ? brain->GetController<IObjectDemand>() : nullptr;
}

bool HandOverItemCase(IObjectDemand& demand, std::unique_ptr<ItemStorageCase>& itemCase) {
  if (itemCase == nullptr)
    return false;
  // Single cases are a separate interface, so the cast finds out at run time whether this demand
  // offers it.
  auto* taker = dynamic_cast<IItemCaseDemand*>(&demand);
  if (taker == nullptr) {
    const auto* component = dynamic_cast<const engine::Component*>(&demand);
    engine::Debug::LogError(fmt::format(
        "[IObjectDemand] {0} does not take single items; the {1} stays where it was",
        component != nullptr ? component->name() : std::string("a demand"), itemCase->ItemType()));
    return false;
  }
  // From here the caller's pointer is empty; on the failing paths it is left untouched.
  taker->TreatRequirement(std::move(itemCase));
  return true;
}

}  // namespace zorrel::world
