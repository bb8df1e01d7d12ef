// Items flying from a carrier onto a station: each holder leaves its parent and arcs to its
// place in half a second; on landing it is parented under the station and handed to the
// station's landing callback. Cases still in the air belong to the flights and are used up
// when the flights are reset (the station goes away).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/tween/TweenCase.h"
#include "world/carrying/ItemStorageCase.h"

namespace zorrel::engine {
class Component;
class Transform;
}  // namespace zorrel::engine
namespace zorrel::economy {
class InventoryManager;
}

namespace zorrel::stations {

class ItemStorageTank;

class ItemFlights {
 public:
  static constexpr float kFlightTime = 0.5f;
  using Landed = std::function<void(std::unique_ptr<world::ItemStorageCase>)>;

  // `landed` is called for every case that lands, after its holder is under `parent`.
  explicit ItemFlights(Landed landed) : landed_(std::move(landed)) {}
  ~ItemFlights() { Reset(); }
  ItemFlights(const ItemFlights&) = delete;
  ItemFlights& operator=(const ItemFlights&) = delete;

  // Flies the case's holder to `place` on an arc 3 or 4 high; a case without a holder (or a
  // flight that could not start) lands at once.
  void Launch(std::unique_ptr<world::ItemStorageCase> itemCase, glm::vec3 place,
              engine::Transform& parent);
  // A carried item sold to a station: it flies to the tank's next slot (or to the station
  // itself without a tank) and the inventory counts it sold.
  void SellOnto(std::unique_ptr<world::ItemStorageCase> itemCase, ItemStorageTank* tank,
                engine::Component& station, economy::InventoryManager* inventory);
  int Count() const { return static_cast<int>(flights_.size()); }
  // Kills every flight and uses its case up.
  void Reset();

 private:
  struct Flight {
    std::unique_ptr<world::ItemStorageCase> itemCase;
    core::TweenCasePtr tween;
    engine::Transform* parent = nullptr;
  };
  void Land(world::ItemStorageCase* itemCase);

  Landed landed_;
  std::vector<Flight> flights_;
};

}  // namespace zorrel::stations
