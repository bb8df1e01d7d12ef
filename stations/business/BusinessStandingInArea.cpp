/*
 * Turns trigger contacts and the hire point's state into one ready flag and a border colour. Enter
 * and exit keep a collider count per human in standing_, the hire subscription sets hired_, and
 * Refresh recomputes the result from both. The player's pose follows the same count: it starts
 * with the first collider in and ends with the last one out.
 */
#include "stations/business/BusinessStandingInArea.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/Graphic.h"
#include "scene/records/LevelProgressionData.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/PlayerController.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<BusinessStandingInArea>(), true);
}  // namespace

// Filters the list instead of using its size, because an entry can outlive its human until the
// next DropGone. With a hired cashier, one live human and one gone, the result is 1 + 1 + 0 = 2.
int BusinessStandingInArea::humanInAreaCount() const {
  int count = hired_ ? 1 : 0;
  for (const Standing& standing : standing_)
    count += standing.human.Get() != nullptr && standing.colliders > 0 ? 1 : 0;
  return count;
}

void BusinessStandingInArea::OnInitialized() {
  // Released first, so a repeated initialisation ends without the old subscription even when there
  // is no data.
  hireState_ = {};
  BusinessModelBrain* hub = ObjectBrain();
  scene::BusinessModelData* data = hub != nullptr ? hub->BusinessModelData() : nullptr;
  if (data != nullptr) {
    hireState_ = data->HireData.State.Subscribe([this](scene::PoiState state) {
      // The hire is latched: the first Opened sets it, and later states neither repeat nor undo
      // it.
      if (state != scene::PoiState::Opened || hired_)
        return;
      hired_ = true;
      Refresh();
    });
  }
  Refresh();
}

void BusinessStandingInArea::DropGone() {
  std::erase_if(standing_, [](const Standing& standing) {
    return standing.human.Get() == nullptr || standing.colliders <= 0;
  });
}

void BusinessStandingInArea::OnTriggerEnter(engine::Collider& other) {
  auto* human = other.gameObject().GetComponent<world::HumanObjectBrain>();
  if (human == nullptr)
    return;
  DropGone();
  auto found = std::find_if(standing_.begin(), standing_.end(),
                            [human](const Standing& s) { return s.human.Get() == human; });
  if (found != standing_.end()) {
    // Further colliders of a known human only raise the count. With two colliders it goes 1, 2 on
    // the way in and 1, 0 on the way out, and only the 0 removes the entry.
    ++found->colliders;
    return;
  }
  standing_.push_back(Standing{human, 1});
  auto* player = other.gameObject().GetComponent<world::PlayerController>();
  if (player != nullptr && !hired_) {
    player->OnEnterCashier();
    // Remembered so that the exit ends only a pose this area started; a player who enters after
    // the hire gets none.
    posedPlayer_ = player;
  }
  Refresh();
}

void BusinessStandingInArea::OnTriggerExit(engine::Collider& other) {
  auto* human = other.gameObject().GetComponent<world::HumanObjectBrain>();
  if (human == nullptr)
    return;
  auto found = std::find_if(standing_.begin(), standing_.end(),
                            [human](const Standing& s) { return s.human.Get() == human; });
  // An unknown human stops at the first test, so the decrement never touches the end iterator.
  if (found == standing_.end() || --found->colliders > 0)
    return;
  standing_.erase(found);
  auto* player = other.gameObject().GetComponent<world::PlayerController>();
  // The pose ends whenever the player leaves, hired cashier or not.
  if (player != nullptr && posedPlayer_.Get() == player) {
    player->OnExitCashier();
    posedPlayer_ = nullptr;
  }
  Refresh();
}

void BusinessStandingInArea::Refresh() {
  const bool ready = humanInAreaCount() > 0;
  if (border != nullptr)
    border->color = ready ? activeColor : notActiveColor;
  isBusinessInputReady_.SetValue(ready);
}

void BusinessStandingInArea::OnDestroy() {
  hireState_ = {};
}

}  // namespace zorrel::stations
