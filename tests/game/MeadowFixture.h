// The sample level booted from the repository's assets and played by joystick: walks held
// until a condition holds, the wallet, and a save prepared with Meadow's second zone offered.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "core/reflection/ContainerUtils.h"
#include "economy/wallet/Currency.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/di/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/level/PhysicsDoorBehaviour.h"
#include "scene/zones/Zone.h"
#include "tests/game/GameFixture.h"
#include "world/carrying/ItemCarryController.h"
#include "world/player/PlayerController.h"

namespace zorrel::game_test {

inline constexpr std::string_view kProgression = "LD-LevelProgressionData";

class MeadowPlay : public GameFixture {
 protected:
  void BootInto() {
    host().Get<sdk::SdkSettings>().remoteConfig.answers = true;
    di::ProjectContext::Create<boot::GameProjectInstaller>();
    RunStartUp();
    if (HasFatalFailure())
      return;
    boot::GameLoading::MarkAsReadyToHide();
    if (engine::GameObject* loading = engine::GameObject::Find("Loading Canvas"))
      loading->SetActive(false);
    StepSeconds(1);
    LookAlongX();
  }
  // A first run's save with zone 1 offered (as the tutorial leaves it) and level 1 unlocked.
  void Prepare() {
    BootInto();
    if (HasFatalFailure())
      return;
    Restart();
    storage::PreferenceStore store(host().preferencesFile());
    serial::Json saved = serial::ParseJson(store.GetString(kProgression));
    serial::Json& meadow = saved["UnlockedLevels"][0];
    meadow["Zones"][1]["State"]["Value"] = 2;
    serial::Json burrow = meadow;
    burrow["Id"] = 1;
    burrow["Zones"] = serial::Json::array({meadow["Zones"][0]});
    saved["UnlockedLevels"].push_back(burrow);
    store.SetString(kProgression, saved.dump());
    store.Flush();
  }
  // Boots again on the prepared save.
  void BootPrepared() {
    Prepare();
    if (HasFatalFailure())
      return;
    BootInto();
  }
  static scene::PhysicsDoorBehaviour* FindDoor(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object != nullptr ? object->GetComponent<scene::PhysicsDoorBehaviour>() : nullptr;
  }
  static scene::Zone* FindZone(const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object != nullptr ? object->GetComponent<scene::Zone>() : nullptr;
  }
  int Coins() {
    economy::Currency* coin = Wallet().Get("Coin");
    return coin != nullptr ? coin->Value() : 0;
  }
  economy::IWalletManager& Wallet() {
    return core::ContainerUtils::GetCurrentContainer().Resolve<economy::IWalletManager>();
  }
  // Holds the stick in a direction until `arrived` says so (at most `seconds`), then lets go.
  template <class Arrived>
  bool Walk(glm::vec2 offset, Arrived arrived, float seconds = 8) {
    input::InputSystem& input = input::InputSystem::Current();
    input.Down(press);
    Step();
    input.Move(press + offset);
    bool done = false;
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done; ++frame) {
      Step();
      done = arrived();
    }
    input.Up(press + offset);
    Step();
    return done;
  }
  static glm::vec3 At() { return world::PlayerController::Position(); }
  template <class T>
  static T* Find(const char* path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
  // Steps until `done` (at most `seconds`); true when done.
  template <class Done>
  bool StepUntil(Done done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += kFrame)
      Step();
    return done();
  }
  static std::size_t Carried() {
    world::PlayerController* player = world::PlayerController::Current();
    auto* carrier =
        player != nullptr ? player->GetComponent<world::ItemCarryController>() : nullptr;
    return carrier != nullptr ? carrier->CarryingItemsList().size() : 0;
  }

  const glm::vec2 press{540, 500};
};

}  // namespace zorrel::game_test
