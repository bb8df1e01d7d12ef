// Actors of the sample, spawned from their templates in the booted game: walking, carrying,
// and coming back from their pool with nothing of their last life.
#include <glm/geometric.hpp>

#include "platform/animation/Animator.h"
#include "platform/ui/Graphic.h"
#include "scene/views/EmojiController.h"
#include "tests/game/world/WorldFixture.h"
#include "world/carrying/ItemCarryController.h"
#include "world/carrying/ObjectCarryController.h"
#include "world/hub/CustomerObjectBrain.h"
#include "world/hub/HumanObjectBrain.h"
#include "world/movement/MovementController.h"

namespace zorrel::game_test {
namespace {

using world::CustomerObjectBrain;
using world::HumanObjectBrain;
using world::StatType;

class WorldActors : public WorldFixture {};

TEST_F(WorldActors, AShopperStandingInLineGrowsAngryAfterFifteenSecondsAndCalmsWhenItMoves) {
  HumanObjectBrain* shopper = Spawn<HumanObjectBrain>("Shopper");
  ASSERT_NE(shopper, nullptr);
  shopper->Initialise(zone);
  auto& machine = shopper->GetObjectStateMachineController();
  EXPECT_EQ(machine.CurrentState(), world::ObjectState::GoToStore);
  scene::EmojiController* emoji = shopper->EmojiController();
  ASSERT_NE(emoji, nullptr);
  machine.SetState(world::ObjectState::Waiting);  // its queue set it waiting
  StepSeconds(14.9f);
  EXPECT_FALSE(emoji->IsShowing());
  StepSeconds(0.2f);
  EXPECT_TRUE(emoji->IsShowing());
  EXPECT_TRUE(emoji->emojiObject->activeSelf());
  machine.SetState(world::ObjectState::GoToStore);
  EXPECT_FALSE(emoji->IsShowing());
}

TEST_F(WorldActors, TheNurseWalksSixMetresAndCallsBackOnArrival) {
  HumanObjectBrain* nurse = Spawn<HumanObjectBrain>("Nurse");
  ASSERT_NE(nurse, nullptr);
  nurse->Initialise(zone);
  int arrived = 0;
  world::MoveToTargetPositionSignal move;
  move.TargetPosition = {6, 0, 0};
  move.OnComplete = [&arrived] { ++arrived; };
  nurse->Dispatch(move);
  EXPECT_TRUE(nurse->MovementController()->IsMoving());
  StepSeconds(1.0f);
  EXPECT_EQ(arrived, 0);  // 6 m at 3 m/s
  StepSeconds(2.5f);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(glm::distance(nurse->transform().position(), glm::vec3(6, 0, 0)), 0, 0.2f);
}

TEST_F(WorldActors, ThreeBandagesFillTheNursesHandsAndTakingACatDropsThem) {
  HumanObjectBrain* nurse = Spawn<HumanObjectBrain>("Nurse");
  nurse->Initialise(zone);
  auto* hands = nurse->GetController<world::ItemCarryController>();
  ASSERT_NE(hands, nullptr);
  for (int i = 0; i < 3; ++i) {
    world::ReceiveItemSignal receive;
    receive.ItemStorage = ItemCase("Bandage");
    nurse->Dispatch(receive);
  }
  ASSERT_NE(hands->txtMaxCarryCapacityText, nullptr);
  EXPECT_EQ(hands->txtMaxCarryCapacityText->text(), "3/3");
  EXPECT_EQ(hands->txtMaxCarryCapacityText->color, hands->fullColor);
  EXPECT_TRUE(nurse->IsEnableHands());

  CustomerObjectBrain* cat = Spawn<CustomerObjectBrain>("Animals/Cat_01", {2, 0, 0});
  ASSERT_NE(cat, nullptr);
  cat->Initialise(&customers.GetDataById(scene::CustomerRecord::Type::Cat_01), zone);
  nurse->GetController<world::ObjectCarryController>()->CarryCustomer(*cat);
  EXPECT_EQ(hands->CarryingItemsAmount(), 0);
  EXPECT_EQ(hands->txtMaxCarryCapacityText->text(), "0/3");
  StepSeconds(0.6f);
  EXPECT_EQ(nurse->GetController<world::ObjectCarryController>()->CarryingCustomerAmount(), 1);
}

TEST_F(WorldActors, ANurseRetiredWhileCarryingGoesBackHandsDownAndComesBackAsTheTemplate) {
  HumanObjectBrain* nurse = Spawn<HumanObjectBrain>("Nurse");
  nurse->Initialise(zone);
  nurse->GetStatContainer().SetBaseStatValue(StatType::NurseItemCarryCapacity, 6, false);
  world::ReceiveItemSignal receive;
  receive.ItemStorage = ItemCase("Bandage");
  engine::GameObject* view = receive.ItemStorage->ItemObject();
  nurse->Dispatch(receive);
  ASSERT_TRUE(nurse->IsEnableHands());
  nurse->UnInitialise();
  nurse->Destroy();
  Step();
  // Her bandage is back in its pool and her hands are down while she waits in hers.
  EXPECT_FALSE(view->activeSelf());
  animation::Animator* animator = nurse->ServerAnimator();
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(animator->GetLayerIndex("Hands")), 0);

  HumanObjectBrain* again = Spawn<HumanObjectBrain>("Nurse");
  ASSERT_EQ(again, nurse);  // the same copy, from the pool
  again->Initialise(zone);
  world::StatContainer& stats = again->GetStatContainer();
  EXPECT_EQ(stats.GetStatValue(StatType::ItemCarryCapacity), 3);
  EXPECT_EQ(again->GetController<world::ItemCarryController>()->CarryingItemsAmount(), 0);
  EXPECT_EQ(stats.OnStatChanged().Count(), 1u);
  int handled = 0;
  Subscription count = stats.OnStatChanged().Subscribe([&](world::StatDataElement&) { ++handled; });
  stats.SetBaseStatValue(StatType::NurseMovementSpeed, 4, false);
  EXPECT_EQ(handled, 1);
  EXPECT_FLOAT_EQ(again->MovementController()->NavMeshAgent()->speed, 4);
  // Nothing of her last life lowers the hands she raises for her next bandage.
  receive.ItemStorage = ItemCase("Bandage");
  again->Dispatch(receive);
  StepSeconds(0.5f);
  EXPECT_TRUE(again->IsEnableHands());
}

}  // namespace
}  // namespace zorrel::game_test
