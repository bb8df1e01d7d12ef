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
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scene/points/PurchaseAreaBehaviour.h"
#include "scene/tables/TableBehaviour.h"
#include "scene/tables/TableZoneBehaviour.h"
#include "tests/game/world/PlayFixture.h"
#include "tests/support/world/WorldFakes.h"
#include "world/hub/CustomerObjectBrain.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/player/PlayerController.h"

namespace zorrel::game_test {
namespace {

using world::HumanObjectBrain;
using world::ObjectState;
using world::PlayerController;

using PlayerPlay = PlayFixture;

// Drives a player with a held finger on the joystick, and a nurse with a scripted demand, then
// steps the game and checks positions, states and payments. Player() spawns and initialises the
// player and so comes first in the tests that walk. Drag leaves the finger down, so the player
// keeps walking through the steps that follow until Lift is called with the same offset. The nurse
// test needs no finger: it fills the zone's table and waiting lists and lets time pass.
TEST_F(PlayerPlay, ThePlayerWalksByTheJoystickAlongTheCameraAndStopsOnRelease) {
  PlayerController& player = Player();
  ASSERT_NE(player.Graphics(), nullptr);
  std::vector<bool> events;
  // The flag is true for a stop and false for a start, so one walk gives false, then true. The
  // subscription is kept in a local to stay alive for the whole test.
  auto sub = PlayerController::OnStopMoving().Subscribe([&](bool s) { events.push_back(s); });
  Drag({0, 400});  // full push up
  StepSeconds(1.0f);
  EXPECT_EQ(events, (std::vector<bool>{false}));
  EXPECT_TRUE(player.Animator()->GetBool("Run"));
  EXPECT_FLOAT_EQ(player.Speed(), 6);  // 12 m/s² reaches 6 m/s in half a second
  const glm::vec3 at = player.transform().position();
  // Speeding up covers 1.5 m in the first half second and full speed 3 m in the next, about 4.5 m
  // in all, so 3 leaves room for the frames around it.
  EXPECT_GT(at.x, 3);
  EXPECT_NEAR(at.z, 0, 0.05f);
  Lift({0, 400});
  // Taken after the single step inside Lift: the player must stand still by then, with no glide
  // over the next half second.
  const glm::vec3 stopped = player.transform().position();
  StepSeconds(0.5f);
  EXPECT_EQ(player.transform().position(), stopped);
  EXPECT_EQ(events, (std::vector<bool>{false, true}));
  EXPECT_FALSE(player.Animator()->GetBool("Run"));
}

TEST_F(PlayerPlay, TheDefaultSkinPuffsAtItsToesOnlyWhileRunning) {
  PlayerController& player = Player();
  ASSERT_NE(player.stepParticleSystem, nullptr);
  animation::Animator* animator = player.Animator();
  ASSERT_NE(animator, nullptr);
  engine::Transform* foot = animator->GetBoneTransform(animation::HumanBodyBones::LeftFoot);
  ASSERT_NE(foot, nullptr);
  ASSERT_NE(animator->GetBoneTransform(animation::HumanBodyBones::LeftHand), nullptr);
  player.LeftFootParticle();
  EXPECT_FALSE(player.stepParticleSystem->isPlaying());  // standing: no puff

  Drag({0, 400});
  StepSeconds(0.5f);
  player.LeftFootParticle();
  EXPECT_TRUE(player.stepParticleSystem->isPlaying());
  // The puff belongs at the first child of the foot bone, moved 0.4 back against the walking
  // direction. No step runs between the call and this line, so the foot is still in the same pose.
  const glm::vec3 expected = foot->GetChild(0)->position() - 0.4f * player.transform().forward();
  EXPECT_LT(glm::length(player.stepParticleSystem->transform().position() - expected), 1e-4f);
  Lift({0, 400});
}

TEST_F(PlayerPlay, SteppingOnAPadPaysOneTwoFourAndThreeAndOpensThePoint) {
  PlayerController& player = Player();
  if (wallet != nullptr) {
    const int held = wallet->Get("Coin") != nullptr ? wallet->Get("Coin")->Value() : 0;
    // Adds only the difference, so the balance is exactly 100 whatever the boot left: with 50
    // held, 50 are added. The final check for 90 depends on it.
    wallet->Add("Coin", 100 - held);
  } else {
    fakeWallet.Set("Coin", 100);
  }
  engine::GameObject& pad = engine::GameObject::Create("Pad");
  // Straight ahead on the +x path that the upward drag walks.
  pad.transform().SetPosition({3, 0, 0});
  auto& point = pad.AddComponent<testing::FakePoi>();
  pad.AddComponent<physics::BoxCollider>().SetTrigger(true);
  pad.AddComponent<scene::PurchaseAreaBehaviour>().poiObject = &point;

  Drag({0, 400});
  float walked = 0;
  // Stops at the first sign that the pad has noticed the player, or after 3 s. Despite its name,
  // walked counts seconds and not metres.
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
  // The payments double, 1, 2, 4, but the fourth is 3 instead of 8, for a total of 10. That leaves
  // 90 of the 100 coins.
  EXPECT_EQ(point.placements, (std::vector<int>{1, 2, 4, 3}));
  const int left = wallet != nullptr ? wallet->Get("Coin")->Value() : fakeWallet.Balance("Coin");
  EXPECT_EQ(left, 90);
}

TEST_F(PlayerPlay, ANurseTakesAWaitingCatToAFreeTableAndGoesBackToWaiting) {
  engine::GameObject& tableObject = engine::GameObject::Create("Table");
  tableObject.transform().SetPosition({6, 0, 6});
  auto& table = tableObject.AddComponent<scene::TableBehaviour>();
  // Has to include the type the cat below is initialised with, as this is the one table the test
  // adds to the zone.
  table.allowedAnimalTypes = {scene::CustomerRecord::Type::Cat_01};
  auto& group = tableObject.AddComponent<scene::TableZoneBehaviour>();
  group.tableBehaviours.push_back(&table);
  zone->tableZones.push_back(&group);

  world::CustomerObjectBrain* cat = Spawn<world::CustomerObjectBrain>("Animals/Cat_01", {-4, 0, 0});
  cat->Initialise(&customers.GetDataById(scene::CustomerRecord::Type::Cat_01), zone);
  // Initialise alone puts the cat on the zone's waiting list.
  EXPECT_EQ(zone->waitingObjectList, (std::vector<engine::Ref<world::ObjectBrain>>{cat}));

  HumanObjectBrain* nurse = Spawn<HumanObjectBrain>("Nurse");
  auto& work = nurse->gameObject().AddComponent<testing::FakeTreatDemand>();
  nurse->Initialise(zone);
  work.next = ObjectState::PickingCustomerObject;
  StepSeconds(3.1f);
  EXPECT_NE(nurse->GetObjectStateMachineController().CurrentState(), ObjectState::Waiting);
  // Changed once the nurse is under way, so the same job is no longer on offer when the nurse gets
  // back and the last state can be Waiting.
  work.next = ObjectState::Disabled;
  StepSeconds(10);
  EXPECT_TRUE(table.isAnimalPlaced);
  EXPECT_EQ(table.PlacedAnimal(), cat);
  EXPECT_TRUE(zone->waitingObjectList.empty());
  EXPECT_EQ(nurse->GetObjectStateMachineController().CurrentState(), ObjectState::Waiting);
  EXPECT_LT(glm::length(nurse->transform().position()), 1.0f);  // back at the idle point
  // The test added this component to a spawned nurse, so it is taken off again before that copy
  // can be used by another spawn.
  engine::Object::Destroy(&work);
}

}  // namespace
}  // namespace zorrel::game_test
