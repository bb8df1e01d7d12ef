// A business station on the small walking world of the actor tests: a selling station of
// carrots (stock, line, delivery, till, purchase point) or one of parts a test gives, its saved
// record and row, shoppers with list demands, and item cases of a given cost.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Context.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/physics/Colliders.h"
#include "scene/blueprint/BusinessModelRecord.h"
#include "scene/records/LevelProgressionData.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "stations/business/BusinessChargeItem.h"
#include "stations/business/BusinessCustomerQueue.h"
#include "stations/business/BusinessDeliveryItem.h"
#include "stations/business/BusinessFoodTable.h"
#include "stations/business/BusinessHireObject.h"
#include "stations/business/BusinessItemStorage.h"
#include "stations/business/BusinessModelBrain.h"
#include "stations/business/BusinessPurchaseObject.h"
#include "stations/business/BusinessStandingInArea.h"
#include "stations/business/BusinessUpgradeObject.h"
#include "stations/demands/MultipleItemsDemandController.h"
#include "stations/dispensers/WasteDispenser.h"
#include "stations/flow/ItemStorageTank.h"
#include "stations/queue/QueueTableController.h"
#include "tests/support/world/ActorFixture.h"
#include "tests/support/world/FakeCarrier.h"

namespace zorrel::testing {

using stations::BusinessModelBrain;
using world::ObjectState;
using world::StatType;

// Counts the log entries that contain the text. An entry counts once however often the text occurs
// in it, and an empty text would match every entry.
inline int Logged(const engine::LogCapture& log, std::string_view text) {
  int count = 0;
  for (const auto& entry : log.Entries())
    count += entry.message.find(text) != std::string::npos ? 1 : 0;
  return count;
}

class BusinessStationTest : public ActorFixture {
 protected:
  // The row is shared by reference: data gets its address, so a test may still change the row
  // afterwards, before it builds its station, and the station will see the change.
  BusinessStationTest() {
    engine::GameObject::Create("Context").AddComponent<di::SceneContext>();
    row.BusinessIsPermanentOpened = true;
    row.HireRecord.HireCostType = "Coin";
    row.HireRecord.HireCostAmount = 30;
    // A reference into the vector, good only until another record is added to it.
    scene::BusinessUpgradeRecord& step = row.UpgradeRecords.emplace_back();
    step.UpgradeCostType = "Coin";
    step.UpgradeCostAmount = 50;
    // Together with the next line this is what the upgrade brings: ServeSpeed goes from the 1 that
    // Station sets to 0.5, and Capacity from 6 to 12.
    step.StatTypeToValue.try_emplace(StatType::ServeSpeed, 0.5f);
    step.StatTypeToValue.try_emplace(StatType::Capacity, 12.0f);
    data.SetBusinessModelRecord(&row);
    player = &engine::GameObject::Create("Player").AddComponent<FakeCarrier>();
    // More than the largest load a test here gives the player, which is 9 items.
    player->capacity = 20;
  }

  // A selling station of carrots: stock, line, delivery, till and purchase point, unless
  // `parts` adds its own instead.
  template <class Parts>
  BusinessModelBrain& Station(Parts parts, scene::BusinessModelData* record = nullptr) {
    engine::GameObject& object = engine::GameObject::Create("Station");
    // Inactive while the parts are added, so that the components are switched on together, with
    // the fields the test has set, once the station is complete.
    object.SetActive(false);
    station = &object.AddComponent<BusinessModelBrain>();
    // Each build starts from these template values again, so an upgrade bought earlier shows only
    // if loading the saved data applies it anew.
    station->statContainer.stats = {{StatType::Capacity, 6, 0}, {StatType::ServeSpeed, 1, 0}};
    station->mainProcessStates.push_back(
        {ObjectState::WaitingForTreatment, std::make_unique<world::DoNothingStateBehaviour>()});
    station->defaultState = ObjectState::WaitingForTreatment;
    parts(object);
    object.SetActive(true);
    // Data is bound before Initialise, which sets the station up from it. With no record given,
    // the fixture's own data is used, so a second station in the same test carries on from the
    // first one's saved state.
    station->BindData(record != nullptr ? *record : data);
    station->Initialise(zone);
    return *station;
  }
  BusinessModelBrain& SellingStation() {
    return Station([this](engine::GameObject& object) {
      engine::GameObject& tankObject = engine::GameObject::Create("Tank");
      tankObject.transform().SetParent(&object.transform(), false);
      auto& tank = tankObject.AddComponent<stations::ItemStorageTank>();
      // Two rows of three give 6 places, the same number as the station's base Capacity.
      tank.fixedRows = 2;
      tank.fixedColumns = 3;
      storage = &object.AddComponent<stations::BusinessItemStorage>();
      storage->allowedItem = "Carrot";
      storage->itemStorageTank = &tank;
      queue = &object.AddComponent<stations::BusinessCustomerQueue>();
      // Customers stand 2 units apart, so a test that puts a shopper on GetQueuePosition(1) is 2
      // units behind the head.
      queue->SpaceBetweenCustomers = 2;
      object.AddComponent<stations::BusinessDeliveryItem>();
      till = &object.AddComponent<stations::BusinessChargeItem>();
      stack = &engine::GameObject::Create("Stack").AddComponent<scene::MoneyStackBehaviour>();
      till->moneyStackBehaviour = stack;
      object.AddComponent<stations::BusinessPurchaseObject>();
    });
  }
  world::HumanObjectBrain& Shopper(glm::vec3 at) {
    // The states do nothing by themselves, so a shopper changes state or place when the queue, the
    // till or the test makes it.
    States states;
    for (ObjectState state : {ObjectState::GoToStore, ObjectState::Waiting,
                              ObjectState::WaitingForTreatment, ObjectState::Treated})
      states.emplace_back(state, std::make_unique<world::DoNothingStateBehaviour>());
    return Walker("Shopper", at, std::move(states), ObjectState::GoToStore,
                  [](engine::GameObject& object) {
                    object.AddComponent<stations::MultipleItemsDemandController>();
                  });
  }
  // The shopper must have a demand controller, as those made by Shopper do; the pointer is used
  // unchecked. The map is moved into a shared pointer, so each call gives the shopper a list of
  // its own.
  static void Want(world::ObjectBrain& shopper, world::RequirementMap wanted) {
    shopper.GetComponent<stations::MultipleItemsDemandController>()->SetInputRequirements(
        std::make_shared<world::RequirementMap>(std::move(wanted)));
  }
  std::unique_ptr<world::ItemStorageCase> Case(const std::string& type, int cost) {
    // The case keeps the address of this record. looks is a deque, whose emplace_back leaves
    // earlier elements where they are; a vector could move them and leave older cases pointing at
    // freed memory.
    scene::ItemReplacementRecord& record = looks.emplace_back();
    record.ModelHeight = 0.4f;
    record.Cost.Amount = cost;
    engine::GameObject& view = engine::GameObject::Create(type);
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    return std::make_unique<world::ItemStorageCase>(&view, type, &bandage, &record, &holder);
  }
  // Lays `count` carrots of cost 4 into the storage and waits until it is ready again.
  void Stock(int count) {
    // The storage takes no more than its free capacity. With 6 places, a count of 9 would leave 3
    // carrots in the player's hands.
    for (int i = 0; i < count; ++i)
      player->items.push_back(Case("Carrot", 4));
    storage->TreatAllRequirements(*player);
    // The storage becomes ready again 0.7 s after its last hand-over step, and this waits slightly
    // longer.
    Seconds(0.8f);
  }

  scene::BusinessModelRecord row;
  scene::BusinessModelData data;
  // This pointer and those down to stack stay null until a build sets them. They own nothing, and
  // a rebuilt station replaces only the ones its parts assign, so others may still point into the
  // old one.
  BusinessModelBrain* station = nullptr;
  stations::BusinessItemStorage* storage = nullptr;
  stations::BusinessCustomerQueue* queue = nullptr;
  stations::BusinessChargeItem* till = nullptr;
  scene::MoneyStackBehaviour* stack = nullptr;
  FakeCarrier* player = nullptr;
  std::deque<scene::ItemReplacementRecord> looks;
};

}  // namespace zorrel::testing
