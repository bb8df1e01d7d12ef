/*
 * Relays gameplay moments to whoever listens for them, and keeps track of the tutorial controller
 * in charge. Each moment has a pair of static methods over one event: one hands out the sink to
 * listen on, the other invokes the event with the arguments it was given. All of them reach the
 * same TutorialHooks through Hooks(), so gameplay can report a moment with no controller at hand.
 * Initialise() publishes a controller for Instance() to find, and OnDestroy() withdraws it.
 */
#include "progression/tutorial/TutorialController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Host.h"
#include "platform/engine/Ref.h"

namespace zorrel::progression {

namespace {
// The state shared by all the static methods. An event's argument types must match those of its
// sink and of the method that raises it.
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
  Event<> claimedBVReward;
  // Stays empty until a controller's Initialise() runs, so the events above can be in use before
  // Instance() has anything to return.
  engine::Ref<TutorialController> instance;
};

// The hooks belong to the current host instead of being static variables, so listeners and the
// published controller are tied to that host.
TutorialHooks& Hooks() {
  return engine::Host::Current().Get<TutorialHooks>();
}

// The comma operator drops whatever Register yields and leaves true, which gives the call a
// constant to initialise and so makes it run during static initialisation.
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<TutorialController>("TutorialController"), true);
}  // namespace

EventSink<world::CustomerObjectBrain&> TutorialController::OnCustomerPicked() {
  return Hooks().customerPicked.Sink();
}
// Raises the event whose sink is OnCustomerPicked(); the two halves of this pair have different
// names.
void TutorialController::OnAnimalPicked(world::CustomerObjectBrain& customer) {
  Hooks().customerPicked.Invoke(customer);
}
EventSink<const scene::ItemRecord&> TutorialController::OnItemPickedEvent() {
  return Hooks().itemPicked.Sink();
}
void TutorialController::OnItemPicked(const scene::ItemRecord& record) {
  Hooks().itemPicked.Invoke(record);
}
EventSink<world::CustomerObjectBrain&> TutorialController::OnCustomerLeavingEvent() {
  return Hooks().customerLeaving.Sink();
}
void TutorialController::OnCustomerLeaving(world::CustomerObjectBrain& customer) {
  Hooks().customerLeaving.Invoke(customer);
}
EventSink<scene::Zone&> TutorialController::OnZoneOpenedEvent() {
  return Hooks().zoneOpened.Sink();
}
void TutorialController::OnZoneOpened(scene::Zone& zone) {
  Hooks().zoneOpened.Invoke(zone);
}
EventSink<scene::TableZoneBehaviour&> TutorialController::OnTableZoneUnlockedEvent() {
  return Hooks().tableZoneUnlocked.Sink();
}
void TutorialController::OnTableZoneUnlocked(scene::TableZoneBehaviour& tableZone) {
  Hooks().tableZoneUnlocked.Invoke(tableZone);
}
EventSink<world::CustomerObjectBrain&, scene::TableBehaviour&>
TutorialController::OnCustomerPlacedOnTableEvent() {
  return Hooks().customerPlacedOnTable.Sink();
}
void TutorialController::OnAnimalPlacedOnTable(world::CustomerObjectBrain& customer,
                                               scene::TableBehaviour& table) {
  Hooks().customerPlacedOnTable.Invoke(customer, table);
}
EventSink<world::CustomerObjectBrain&> TutorialController::OnCustomerTreatedEvent() {
  return Hooks().customerTreated.Sink();
}
void TutorialController::OnCustomerTreated(world::CustomerObjectBrain& customer) {
  Hooks().customerTreated.Invoke(customer);
}
EventSink<> TutorialController::OnClaimedBVRewardEvent() {
  return Hooks().claimedBVReward.Sink();
}
void TutorialController::OnClaimedBVReward() {
  Hooks().claimedBVReward.Invoke();
}
EventSink<> TutorialController::OnMoneyPickedEvent() {
  return Hooks().moneyPicked.Sink();
}
void TutorialController::OnMoneyPicked() {
  Hooks().moneyPicked.Invoke();
}
EventSink<int> TutorialController::OnMoneyAddedInZoneEvent() {
  return Hooks().moneyAddedInZone.Sink();
}
void TutorialController::OnMoneyAddedInZone(int money) {
  Hooks().moneyAddedInZone.Invoke(money);
}
EventSink<> TutorialController::OnWorkerHiredEvent() {
  return Hooks().workerHired.Sink();
}
// Reports through the workerHired event, so its listeners subscribe with OnWorkerHiredEvent().
void TutorialController::OnNurseHired() {
  Hooks().workerHired.Invoke();
}
EventSink<stations::TransformerDispenser&> TutorialController::OnCrafterPurchasedEvent() {
  return Hooks().crafterPurchased.Sink();
}
void TutorialController::OnCrafterPurchased(stations::TransformerDispenser& crafter) {
  Hooks().crafterPurchased.Invoke(crafter);
}
EventSink<stations::TransformerDispenser&> TutorialController::OnCrafterReceivedItemEvent() {
  return Hooks().crafterReceivedItem.Sink();
}
void TutorialController::OnCrafterReceivedItem(stations::TransformerDispenser& crafter) {
  Hooks().crafterReceivedItem.Invoke(crafter);
}

TutorialController* TutorialController::Instance() {
  return Hooks().instance.Get();
}

// A later call from another controller simply replaces the earlier one.
void TutorialController::Initialise() {
  Hooks().instance = this;
}

void TutorialController::Unload() {}

void TutorialController::OnDestroy() {
  TutorialHooks& hooks = Hooks();
  // Clears the slot only if it still holds this controller. If A is initialised, then B, and A is
  // destroyed afterwards, B must stay published.
  if (hooks.instance.Get() == this)
    hooks.instance = nullptr;
}

}  // namespace zorrel::progression
