#include "world/player/PlayerController.h"

#include "platform/engine/Host.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"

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

void PlayerController::Teleport(glm::vec3 position) {
  if (auto* agent = GetComponent<navigation::NavMeshAgent>();
      agent != nullptr && agent->Warp(position))
    return;
  transform().SetPosition(position);
}

}  // namespace zorrel::world
