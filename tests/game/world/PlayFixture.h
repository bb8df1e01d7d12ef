// The booted game's world with the player in it: the HUD page's joystick, the game's camera rig
// looking along +x (so "up" on the stick walks along +x) and the services the player needs,
// fakes where their subsystems are not there yet.
#pragma once

#include "core/reflection/ContainerUtils.h"
#include "core/template/input/Joystick.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/input/InputSystem.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/support/world/WorldFakes.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/PlayerController.h"

namespace zorrel::game_test {

class PlayFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    if (HasFatalFailure())
      return;
    // The HUD joystick of the game's page.
    engine::GameObject* stick = engine::GameObject::Find("UIController/UIGame/Joystick");
    ASSERT_NE(stick, nullptr);
    joystick = stick->GetComponent<core::Joystick>();
    ASSERT_NE(joystick, nullptr);

    // The game's camera rig looking along +x: "up" on the stick walks the player along +x.
    LookAlongX();
    // The sample level spawned its own player; these tests spawn theirs where they need it.
    if (world::PlayerController* levelPlayer = world::PlayerController::Current())
      levelPlayer->gameObject().SetActive(false);

    wallet = core::ContainerUtils::GetCurrentContainer().TryResolve<economy::IWalletManager>();
    // The loading screen goes once the game controller says the game is ready; until the game
    // composition lands, it is put away here so that touches reach the joystick.
    boot::GameLoading::MarkAsReadyToHide();
    if (engine::GameObject* loading = engine::GameObject::Find("Loading Canvas"))
      loading->SetActive(false);
  }

  world::PlayerController& Player() {
    Remember("Skins/PlayerSkin_Default");
    skins.selected = core::ObjectPoolExtensions::Spawn(&Template("Skins/PlayerSkin_Default"));
    auto* brain = Spawn<world::HumanObjectBrain>("Player");
    auto* player = brain->GetComponent<world::PlayerController>();
    player->joystick = joystick;
    player->skinManager = &skins;
    player->assetService = &assets;
    if (wallet == nullptr)
      player->walletManager = &fakeWallet;
    brain->Initialise(zone);
    return *player;
  }
  void Drag(glm::vec2 offset) {
    input::InputSystem& input = input::InputSystem::Current();
    input.Down(press);
    Step();
    input.Move(press + offset);
    Step();
  }
  void Lift(glm::vec2 offset) {
    input::InputSystem::Current().Up(press + offset);
    Step();
  }

  const glm::vec2 press{540, 500};
  core::Joystick* joystick = nullptr;
  economy::IWalletManager* wallet = nullptr;
  testing::FakeWallet fakeWallet;
  testing::FakeSkinManager skins;
  testing::FakeAssetService assets;
};

}  // namespace zorrel::game_test
