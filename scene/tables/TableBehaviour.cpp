/*
 * Moves an animal from a carrier onto the table and frees the table when that animal is picked up.
 * The placed flag and the animal pointer change together, while the busy mark set by MarkAsBusy is
 * cleared by a successful placing.
 */
#include "scene/tables/TableBehaviour.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "scene/points/BasePoiObject.h"
#include "world/hub/CustomerObjectBrain.h"
#include "world/signals/ObjectSignals.h"

namespace zorrel::scene {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<TableBehaviour>(), true);
}  // namespace

bool TableBehaviour::IsOpen() const {
  return poiObject == nullptr || poiObject->IsOpen();
}

void TableBehaviour::PlaceObjectCustomer(world::IObjectCarrying& carrying, bool /*playSound*/) {
  if (isAnimalPlaced)
    return;
  world::CustomerObjectBrain* animal = carrying.GetObject(allowedAnimalTypes);
  // RemoveObject comes last so that a treated animal stays with its carrier; any refusal leaves
  // the table's state as it was.
  if (animal == nullptr || animal->IsTreated() || !carrying.RemoveObject(*animal))
    return;
  isAnimalPlaced = true;
  isBusy_ = false;
  placedAnimal_ = animal;
  animal->transform().SetParent(&transform(), false);
  animal->transform().SetLocalPosition(glm::vec3(0));
  world::PlaceObjectOnObjectHolderSignal signal;
  signal.ObjectHolder = this;
  // Sent last, so receivers find the table filled and the animal already in position.
  animal->Dispatch(signal);
}

void TableBehaviour::OnCustomerPicked(world::CustomerObjectBrain& animal) {
  // A pick-up of some other animal must not free this table.
  if (&animal != placedAnimal_)
    return;
  placedAnimal_ = nullptr;
  isAnimalPlaced = false;
}

}  // namespace zorrel::scene
