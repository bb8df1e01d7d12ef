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
  static EventSink<world::CustomerObjectBrain&> OnCustomerPicked();
  static void OnAnimalPicked(world::CustomerObjectBrain& customer);

  // Raised when an actor's hands take an item.
  static EventSink<const scene::ItemRecord&> OnItemPickedEvent();
  static void OnItemPicked(const scene::ItemRecord& record);
  // Raised when a treated customer leaves.
  static EventSink<world::CustomerObjectBrain&> OnCustomerLeavingEvent();
  static void OnCustomerLeaving(world::CustomerObjectBrain& customer);

  static EventSink<scene::Zone&> OnZoneOpenedEvent();
  static EventSink<scene::TableZoneBehaviour&> OnTableZoneUnlockedEvent();
  static EventSink<world::CustomerObjectBrain&, scene::TableBehaviour&>
  OnCustomerPlacedOnTableEvent();
  static EventSink<world::CustomerObjectBrain&> OnCustomerTreatedEvent();
  static EventSink<> OnMoneyPickedEvent();
  static EventSink<int> OnMoneyAddedInZoneEvent();
  static EventSink<> OnWorkerHiredEvent();
  static EventSink<stations::TransformerDispenser&> OnCrafterPurchasedEvent();
  static EventSink<stations::TransformerDispenser&> OnCrafterReceivedItemEvent();
  static EventSink<> OnClaimedBVRewardEvent();

  static void OnZoneOpened(scene::Zone& zone);
  static void OnTableZoneUnlocked(scene::TableZoneBehaviour& tableZone);
  static void OnAnimalPlacedOnTable(world::CustomerObjectBrain& customer,
                                    scene::TableBehaviour& table);
  static void OnCustomerTreated(world::CustomerObjectBrain& customer);
  static void OnMoneyPicked();
  static void OnMoneyAddedInZone(int money);
  static void OnNurseHired();
  static void OnCrafterPurchased(stations::TransformerDispenser& crafter);
  static void OnCrafterReceivedItem(stations::TransformerDispenser& crafter);
  // A quest task's reward was claimed.
  static void OnClaimedBVReward();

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
