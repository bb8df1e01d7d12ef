// The tutorial of the game scene: a component that publishes itself when the game starts, and
// the class-wide hooks through which gameplay reports the moments a tutorial may wait for (a
// zone opened, an animal picked up or cured, money picked up, a worker hired...). Each hook
// raises its event only when someone listens.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace zorrel::world {
class CustomerObjectBrain;
}
namespace zorrel::scene {
struct ItemRecord;
class Zone;
class TableBehaviour;
class TableZoneBehaviour;
}  // namespace zorrel::scene
namespace zorrel::stations {
class TransformerDispenser;
}

namespace zorrel::progression {

class TutorialController : public engine::Component {
 public:
  // Raised when a customer animal is picked up.
  static Event<world::CustomerObjectBrain&>& OnCustomerPicked();
  static void OnAnimalPicked(world::CustomerObjectBrain& customer) {
    OnCustomerPicked().Invoke(customer);
  }

  // Raised when an actor's hands take an item.
  static Event<const scene::ItemRecord&>& OnItemPickedEvent();
  static void OnItemPicked(const scene::ItemRecord& record) { OnItemPickedEvent().Invoke(record); }
  // Raised when a treated customer leaves.
  static Event<world::CustomerObjectBrain&>& OnCustomerLeavingEvent();
  static void OnCustomerLeaving(world::CustomerObjectBrain& customer) {
    OnCustomerLeavingEvent().Invoke(customer);
  }

  static Event<scene::Zone&>& OnZoneOpenedEvent();
  static Event<scene::TableZoneBehaviour&>& OnTableZoneUnlockedEvent();
  static Event<world::CustomerObjectBrain&, scene::TableBehaviour&>& OnCustomerPlacedOnTableEvent();
  static Event<world::CustomerObjectBrain&>& OnCustomerTreatedEvent();
  static Event<>& OnMoneyPickedEvent();
  static Event<int>& OnMoneyAddedInZoneEvent();
  static Event<>& OnWorkerHiredEvent();
  static Event<stations::TransformerDispenser&>& OnCrafterPurchasedEvent();
  static Event<stations::TransformerDispenser&>& OnCrafterReceivedItemEvent();

  static void OnZoneOpened(scene::Zone& zone) { OnZoneOpenedEvent().Invoke(zone); }
  static void OnTableZoneUnlocked(scene::TableZoneBehaviour& tableZone) {
    OnTableZoneUnlockedEvent().Invoke(tableZone);
  }
  static void OnAnimalPlacedOnTable(world::CustomerObjectBrain& customer,
                                    scene::TableBehaviour& table) {
    OnCustomerPlacedOnTableEvent().Invoke(customer, table);
  }
  static void OnCustomerTreated(world::CustomerObjectBrain& customer) {
    OnCustomerTreatedEvent().Invoke(customer);
  }
  static void OnMoneyPicked() { OnMoneyPickedEvent().Invoke(); }
  static void OnMoneyAddedInZone(int money) { OnMoneyAddedInZoneEvent().Invoke(money); }
  static void OnNurseHired() { OnWorkerHiredEvent().Invoke(); }
  static void OnCrafterPurchased(stations::TransformerDispenser& crafter) {
    OnCrafterPurchasedEvent().Invoke(crafter);
  }
  static void OnCrafterReceivedItem(stations::TransformerDispenser& crafter) {
    OnCrafterReceivedItemEvent().Invoke(crafter);
  }

  // The controller last initialised in this run, or nullptr.
  static TutorialController* Instance();

  // Called by the game controller when the game starts: publishes this controller. The saved
  // stage and its stages come with the tutorial's own record.
  virtual void Initialise();
  // Called when the game unloads: takes the tutorial's arrows back (none are made yet).
  static void Unload();

  void OnDestroy() override;
};

}  // namespace zorrel::progression
