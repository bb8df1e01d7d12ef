#include "progression/tutorial/TutorialController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Host.h"
#include "platform/engine/Ref.h"

namespace zorrel::progression {

namespace {
struct TutorialHooks {
  Event<world::CustomerObjectBrain&> customerPicked;
  Event<const scene::ItemRecord&> itemPicked;
  Event<world::CustomerObjectBrain&> customerLeaving;
  Event<scene::Zone&> zoneOpened;
  Event<scene::TableZoneBehaviour&> tableZoneUnlocked;
  Event<world::CustomerObjectBrain&, scene::TableBehaviour&> customerPlacedOnTable;
  Event<world::CustomerObjectBrain&> customerTreated;
  Event<> moneyPicked;
  Event<int> moneyAddedInZone;
  Event<> workerHired;
  Event<stations::TransformerDispenser&> crafterPurchased;
  Event<stations::TransformerDispenser&> crafterReceivedItem;
  engine::Ref<TutorialController> instance;
};

TutorialHooks& Hooks() {
  return engine::Host::Current().Get<TutorialHooks>();
}

[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<TutorialController>("TutorialController"), true);
}  // namespace

Event<world::CustomerObjectBrain&>& TutorialController::OnCustomerPicked() {
  return Hooks().customerPicked;
}
Event<const scene::ItemRecord&>& TutorialController::OnItemPickedEvent() {
  return Hooks().itemPicked;
}
Event<world::CustomerObjectBrain&>& TutorialController::OnCustomerLeavingEvent() {
  return Hooks().customerLeaving;
}
Event<scene::Zone&>& TutorialController::OnZoneOpenedEvent() {
  return Hooks().zoneOpened;
}
Event<scene::TableZoneBehaviour&>& TutorialController::OnTableZoneUnlockedEvent() {
  return Hooks().tableZoneUnlocked;
}
Event<world::CustomerObjectBrain&, scene::TableBehaviour&>&
TutorialController::OnCustomerPlacedOnTableEvent() {
  return Hooks().customerPlacedOnTable;
}
Event<world::CustomerObjectBrain&>& TutorialController::OnCustomerTreatedEvent() {
  return Hooks().customerTreated;
}
Event<>& TutorialController::OnMoneyPickedEvent() {
  return Hooks().moneyPicked;
}
Event<int>& TutorialController::OnMoneyAddedInZoneEvent() {
  return Hooks().moneyAddedInZone;
}
Event<>& TutorialController::OnWorkerHiredEvent() {
  return Hooks().workerHired;
}
Event<stations::TransformerDispenser&>& TutorialController::OnCrafterPurchasedEvent() {
  return Hooks().crafterPurchased;
}
Event<stations::TransformerDispenser&>& TutorialController::OnCrafterReceivedItemEvent() {
  return Hooks().crafterReceivedItem;
}

TutorialController* TutorialController::Instance() {
  return Hooks().instance.Get();
}

void TutorialController::Initialise() {
  Hooks().instance = this;
}

void TutorialController::Unload() {}

void TutorialController::OnDestroy() {
  TutorialHooks& hooks = Hooks();
  if (hooks.instance.Get() == this)
    hooks.instance = nullptr;
}

}  // namespace zorrel::progression
