// The player and a nurse in the booted game: the player walks by a drag on the HUD joystick
// relative to the camera, pays into a pad's point and opens it; a nurse takes a waiting cat to a
// free table and goes back to waiting. Services whose subsystems are not there yet are fakes.
#include <glm/geometric.hpp>

#include "core/reflection/ContainerUtils.h"
#include "core/template/input/Joystick.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/animation/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scene/points/PurchaseAreaBehaviour.h"
#include "scene/tables/TableBehaviour.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/support/world/WorldFakes.h"
#include "world/hub/CustomerObjectBrain.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/PlayerController.h"

namespace zorrel::game_test {
namespace {

using world::HumanObjectBrain;
using world::ObjectState;
using world::PlayerController;

class PlayerPlay : public WorldFixture {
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
    for (const char* name : {"Main Camera", "Virtual Cameras/Start"}) {
      engine::GameObject* camera = engine::GameObject::Find(name);
      ASSERT_NE(camera, nullptr) << name;
      camera->transform().SetPosition({-10, 10, 0});
      camera->transform().LookAt({0, 0, 0});
    }

    wallet = core::ContainerUtils::GetCurrentContainer().TryResolve<economy::IWalletManager>();
    // The loading screen goes once the game controller says the game is ready; until the game
    // composition lands, it is put away here so that touches reach the joystick.
    core::GameLoading::MarkAsReadyToHide();
    if (engine::GameObject* loading = engine::GameObject::Find("Loading Canvas"))
      loading->SetActive(false);
  }

  PlayerController& Player() {
    Remember("Skins/PlayerSkin_Default");
    skins.selected = core::ObjectPoolExtensions::Spawn(&Template("Skins/PlayerSkin_Default"));
    HumanObjectBrain* brain = Spawn<HumanObjectBrain>("Player");
    auto* player = brain->GetComponent<PlayerController>();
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

TEST_F(PlayerPlay, ThePlayerWalksByTheJoystickAlongTheCameraAndStopsOnRelease) {
  PlayerController& player = Player();
  ASSERT_NE(player.Graphics(), nullptr);
  std::vector<bool> events;
  auto sub = PlayerController::OnStopMoving().Subscribe([&](bool s) { events.push_back(s); });
  Drag({0, 400});  // full push up
  StepSeconds(1.0f);
  EXPECT_EQ(events, (std::vector<bool>{false}));
  EXPECT_TRUE(player.Animator()->GetBool("Run"));
  EXPECT_FLOAT_EQ(player.Speed(), 6);  // 12 m/s² reaches 6 m/s in half a second
  const glm::vec3 at = player.transform().position();
  EXPECT_GT(at.x, 3);
  EXPECT_NEAR(at.z, 0, 0.05f);
  Lift({0, 400});
  const glm::vec3 stopped = player.transform().position();
  StepSeconds(0.5f);
  EXPECT_EQ(player.transform().position(), stopped);
  EXPECT_EQ(events, (std::vector<bool>{false, true}));
  EXPECT_FALSE(player.Animator()->GetBool("Run"));
}

TEST_F(PlayerPlay, SteppingOnAPadPaysOneTwoFourAndThreeAndOpensThePoint) {
  PlayerController& player = Player();
  if (wallet != nullptr) {
    const int held = wallet->Get("Coin") != nullptr ? wallet->Get("Coin")->Value() : 0;
    wallet->Add("Coin", 100 - held);
  } else {
    fakeWallet.Set("Coin", 100);
  }
  engine::GameObject& pad = engine::GameObject::Create("Pad");
  pad.transform().SetPosition({3, 0, 0});
  auto& point = pad.AddComponent<testing::FakePoi>();
  pad.AddComponent<physics::BoxCollider>().isTrigger = true;
  pad.AddComponent<scene::PurchaseAreaBehaviour>().poiObject = &point;

  Drag({0, 400});
  float walked = 0;
  while (point.placements.empty() && player.ActivePoiObject() == nullptr && walked < 3) {
    Step();
    walked += kFrame;
  }
  Lift({0, 400});
  ASSERT_EQ(player.ActivePoiObject(), &point);
  StepSeconds(0.9f);
  EXPECT_FALSE(point.open);
  StepSeconds(0.25f);
  EXPECT_TRUE(point.open);
  EXPECT_EQ(point.placements, (std::vector<int>{1, 2, 4, 3}));
  const int left = wallet != nullptr ? wallet->Get("Coin")->Value() : fakeWallet.Balance("Coin");
  EXPECT_EQ(left, 90);
}

TEST_F(PlayerPlay, ANurseTakesAWaitingCatToAFreeTableAndGoesBackToWaiting) {
  engine::GameObject& tableObject = engine::GameObject::Create("Table");
  tableObject.transform().SetPosition({6, 0, 6});
  auto& table = tableObject.AddComponent<scene::TableBehaviour>();
  table.allowedAnimalTypes = {scene::CustomerRecord::Type::Cat_01};
  zone->tables.push_back(&table);

  world::CustomerObjectBrain* cat = Spawn<world::CustomerObjectBrain>("Animals/Cat_01", {-4, 0, 0});
  cat->Initialise(&customers.GetDataById(scene::CustomerRecord::Type::Cat_01), zone);
  EXPECT_EQ(zone->waitingObjectList, (std::vector<world::ObjectBrain*>{cat}));

  HumanObjectBrain* nurse = Spawn<HumanObjectBrain>("Nurse");
  auto& work = nurse->gameObject().AddComponent<testing::FakeTreatDemand>();
  nurse->Initialise(zone);
  work.next = ObjectState::PickingCustomerObject;
  StepSeconds(3.1f);
  EXPECT_NE(nurse->GetObjectStateMachineController().CurrentState(), ObjectState::Waiting);
  work.next = ObjectState::Disabled;
  StepSeconds(10);
  EXPECT_TRUE(table.isAnimalPlaced);
  EXPECT_EQ(table.PlacedAnimal(), cat);
  EXPECT_TRUE(zone->waitingObjectList.empty());
  EXPECT_EQ(nurse->GetObjectStateMachineController().CurrentState(), ObjectState::Waiting);
  EXPECT_LT(glm::length(nurse->transform().position()), 1.0f);  // back at the idle point
  engine::Object::Destroy(&work);
}

}  // namespace
}  // namespace zorrel::game_test
