#include "world/player/PlayerController.h"

#include "platform/engine/Host.h"
#include "platform/engine/Ref.h"

namespace zorrel::world {

namespace {
struct CurrentPlayer {
  engine::Ref<PlayerController> player;
};
}  // namespace

PlayerController* PlayerController::Current() {
  return engine::Host::Current().Get<CurrentPlayer>().player.Get();
}

void PlayerController::SetCurrent(PlayerController* player) {
  engine::Host::Current().Get<CurrentPlayer>().player = player;
}

}  // namespace zorrel::world
