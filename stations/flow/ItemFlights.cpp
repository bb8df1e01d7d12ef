/*
 * Keeps a case in flights_ while a tween carries its holder to a place, then removes it and passes
 * ownership to the landing callback. SellOnto picks the place and parent and goes through Launch,
 * and a launched case leaves flights_ through Land or Reset. The raw case pointer identifies a
 * flight, since entries shift inside the vector as others land.
 */
#include "stations/flow/ItemFlights.h"

#include <algorithm>

#include "core/tween/Ease.h"
#include "core/tween/TweenExtensions.h"
#include "economy/inventory/InventoryManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "stations/flow/ItemStorageTank.h"

namespace zorrel::stations {

void ItemFlights::Launch(std::unique_ptr<world::ItemStorageCase> itemCase, glm::vec3 place,
                         engine::Transform& parent) {
  if (itemCase == nullptr)
    return;
  world::ItemStorageCase* flying = itemCase.get();
  engine::GameObject* holder = flying->StorageObject();
  if (holder == nullptr) {
    flights_.push_back(Flight{std::move(itemCase), nullptr, &parent});
    Land(flying);
    return;
  }
  holder->transform().SetParent(nullptr, true);
  const float up = static_cast<float>(engine::Random::Shared().Range(3, 5));
  core::TweenCasePtr tween =
      core::TweenExtensions::DOBezierMove(holder->transform(), place, up, 0, kFlightTime);
  // Recorded before the null check because Land finds a case only through flights_.
  flights_.push_back(Flight{std::move(itemCase), tween, &parent});
  if (tween == nullptr) {
    Land(flying);
    return;
  }
  tween->SetEasing(core::Ease::Type::SineIn);
  // Flights are killed when their owner resets them, so the callback never outlives it.
  tween->OnComplete([this, flying] { Land(flying); });
}

void ItemFlights::SellOnto(std::unique_ptr<world::ItemStorageCase> itemCase, ItemStorageTank* tank,
                           engine::Component& station, economy::InventoryManager* inventory) {
  if (itemCase == nullptr)
    return;
  glm::vec3 place = station.transform().position();
  // The tank counts the place at launch, not at landing, so a second item launched before the
  // first lands is given the next place.
  if (tank != nullptr)
    tank->AddItem(place);
  // The type must be read before Launch takes the case.
  if (inventory != nullptr)
    inventory->SellItem(itemCase->ItemType(), 1);
  engine::Transform& parent = tank != nullptr ? tank->transform() : station.transform();
  Launch(std::move(itemCase), place, parent);
}

void ItemFlights::Land(world::ItemStorageCase* itemCase) {
  auto found = std::find_if(flights_.begin(), flights_.end(), [itemCase](const Flight& flight) {
    return flight.itemCase.get() == itemCase;
  });
  if (found == flights_.end())
    return;
  std::unique_ptr<world::ItemStorageCase> landed = std::move(found->itemCase);
  engine::Transform* parent = found->parent;
  // Erased before the callback runs, since a callback that launches another flight could
  // reallocate flights_ and invalidate found.
  flights_.erase(found);
  if (engine::GameObject* holder = landed->StorageObject()) {
    holder->transform().SetParent(parent, true);
    holder->transform().SetRotation(glm::quat(1, 0, 0, 0));
  }
  landed_(std::move(landed));
}

void ItemFlights::Reset() {
  // Taken out first: a case used up may tell someone who starts another flight.
  std::vector<Flight> flights = std::move(flights_);
  flights_.clear();
  for (Flight& flight : flights) {
    // The tween's callback holds a raw pointer to the case, so it is killed before the case is
    // used up.
    core::TweenExtensions::KillActive(flight.tween);
    if (flight.itemCase != nullptr)
      flight.itemCase->Reset();
  }
}

}  // namespace zorrel::stations
