/*
 * Checks the hunter and the animal it hunts: hiring, the choice of target, hand poses, stat
 * multipliers and what an animal keeps from the start of its life. A hunter is built inactive,
 * woken, then initialised with the zone; giving it an item is a separate step that hires it.
 * Targets report their own end, an animal by being recycled and loot by being picked up, and the
 * hunter passes this on through OnRemoveTarget while it still aims at them. UnInitialise ends a
 * life, and the pool test runs two lives to show that nothing carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/assets/GameAssets.h"
#include "core/pools/ObjectPoolExtensions.h"
#include "core/pools/ObjectPoolManager.h"
#include "platform/animation/Animator.h"
#include "platform/di/Container.h"
#include "platform/di/Context.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"
#include "scene/spawners/AnimalSpawner.h"
#include "tests/support/world/ActorFixture.h"
#include "tests/support/world/HandsAnimator.h"
#include "tests/support/world/WorldFakes.h"
#include "world/health/DropItemBehaviour.h"
#include "world/hub/AnimalObjectBrain.h"
#include "world/hub/HunterObjectBrain.h"
#include "world/interaction/InteractionController.h"
#include "world/movement/MovementController.h"

namespace zorrel::world {
namespace {

// Hunter gives a hunter that is awake and knows the zone but has not been hired. HunterTemplate
// leaves it asleep, which is what a pool prefab needs.
class HunterBrainTest : public testing::ActorFixture {
 protected:
  // A hunter as its template holds it: worker stats with both multipliers, the hunters' walking
  // component, an interaction controller and a model with a hands layer; inactive until woken.
  static engine::GameObject& HunterTemplate() {
    engine::GameObject& object = engine::GameObject::Create("Hunter");
    // Kept inactive while components are added, so that the brain wakes with its stats and
    // animator already set.
    object.SetActive(false);
    auto& animator = object.AddComponent<animation::Animator>();
    animator.controller = testing::HandsController();
    auto& brain = object.AddComponent<HunterObjectBrain>();
    brain.serverAnimator = &animator;
    // Each entry holds a type, a base value and an added value. The Nurse entries are the unscaled
    // inputs; ItemCarryCapacity and ObjectCarryCapacity are the results after the strength
    // multiplier.
    brain.statContainer.stats = {
        {StatType::NurseMovementSpeed, 3, 0},     {StatType::NurseAcceleration, 8, 0},
        {StatType::NurseItemCarryCapacity, 3, 0}, {StatType::ItemCarryCapacity, 3, 0},
        {StatType::NurseAnimalCapacity, 2, 0},    {StatType::ObjectCarryCapacity, 2, 0},
        {StatType::SpeedMultiplier, 2, 0},        {StatType::StrengthMultiplier, 1, 0}};
    object.AddComponent<navigation::NavMeshAgent>();
    object.AddComponent<HunterMovementController>();
    object.AddComponent<InteractionController>();
    return object;
  }
  HunterObjectBrain& Hunter() {
    engine::GameObject& object = HunterTemplate();
    object.SetActive(true);
    auto* brain = object.GetComponent<HunterObjectBrain>();
    brain->Initialise(zone);
    return *brain;
  }
  AnimalObjectBrain& Animal(glm::vec3 at) {
    return Standing<AnimalObjectBrain>("Deer", at, ObjectState::Waiting,
                                       [](engine::GameObject&) {});
  }
  static DropItemBehaviour& Loot(glm::vec3 at) {
    engine::GameObject& object = engine::GameObject::Create("Meat");
    object.transform().SetPosition(at);
    auto& loot = object.AddComponent<DropItemBehaviour>();
    loot.Initialise({"Meat", 1, "Item"});
    return loot;
  }

  engine::LogCapture log;  // recycling outside a pool run warns
};

TEST_F(HunterBrainTest, HiringSetsTheItemAndThePerksOfWorkersThenHunters) {
  engine::GameObject& context = engine::GameObject::Create("Context");
  // The context is activated after its installer is added, so the binding exists when the context
  // wakes, and before the hunter is made, since the hunter receives the upgrade controller from
  // it.
  context.SetActive(false);
  testing::RecordingUpgrades upgrades;
  context.AddComponent<di::SceneContext>().AddInstaller([&upgrades](di::Container& container) {
    container.BindInstance<PlayerUpgradeController>(upgrades);
  });
  context.SetActive(true);

  HunterObjectBrain& hunter = Hunter();
  // Initialising with the zone does not hire the hunter; the call with an item does.
  EXPECT_FALSE(hunter.isInit);
  hunter.Initialise("Meat");
  EXPECT_EQ(hunter.allowedItem, "Meat");
  EXPECT_TRUE(hunter.isInit);
  EXPECT_EQ(hunter.playerUpgradeController, &upgrades);
  IObjectAnimationController* animation = nullptr;
  ASSERT_TRUE(hunter.TryGetController(animation));
  // The brain itself is registered as the animation controller, so a lookup by interface returns
  // the hunter and not a separate component.
  EXPECT_EQ(animation, &hunter);

  hunter.InitialiseUpgrade(upgrades);
  using Target = std::pair<ObjectBrain*, scene::TargetType>;
  // One call registers the hunter twice, first as a worker and then as a hunter, and the order is
  // part of the check.
  EXPECT_EQ(upgrades.targets, (std::vector<Target>{{&hunter, scene::TargetType::Worker},
                                                   {&hunter, scene::TargetType::Hunter}}));
  hunter.UnInitialise();
  EXPECT_FALSE(hunter.isInit);  // the next life is hired anew
}

TEST_F(HunterBrainTest, ANewAnimalTargetReplacesTheOldAndOnlyTheCurrentOnesRecyclingCounts) {
  HunterObjectBrain& hunter = Hunter();
  AnimalObjectBrain& first = Animal({2, 0, 0});
  AnimalObjectBrain& second = Animal({0, 0, 5});
  int removed = 0;
  Subscription heard = hunter.OnRemoveTarget().Subscribe([&removed] { ++removed; });
  EXPECT_EQ(hunter.GetCurrentTarget(), nullptr);
  // Without a target the position falls back to the origin, so a caller must check the target to
  // tell this from a real place at zero.
  EXPECT_EQ(hunter.GetTargetPosition(), glm::vec3(0));

  hunter.SetAnimalTarget(&first);
  hunter.SetAnimalTarget(&second);
  // The first call counts as well, although nothing was targeted before it: 0 to 1 for the first
  // animal, 1 to 2 for the second.
  EXPECT_EQ(removed, 2);  // each new target lets the current one go first
  EXPECT_EQ(hunter.CurrentTarget(), &second);
  EXPECT_EQ(hunter.InteractionController()->AimingTarget(), &second);
  EXPECT_EQ(hunter.GetCurrentTarget(), &second);
  EXPECT_EQ(hunter.GetTargetPosition(), glm::vec3(0, 0, 5));

  // The first animal is no longer the target, so its recycling must neither raise the event nor
  // clear the second one.
  first.UnInitialise();
  first.Destroy();
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(hunter.CurrentTarget(), &second);

  second.UnInitialise();
  second.Destroy();
  // Recycling the current target raises the event and clears it, in the brain and in what
  // GetCurrentTarget returns.
  EXPECT_EQ(removed, 3);
  EXPECT_EQ(hunter.CurrentTarget(), nullptr);
  EXPECT_EQ(hunter.GetCurrentTarget(), nullptr);
  EXPECT_EQ(hunter.GetTargetPosition(), glm::vec3(0));
}

TEST_F(HunterBrainTest, LootComesBeforeTheAnimalAndOnlyTheCurrentLootsPickUpCounts) {
  HunterObjectBrain& hunter = Hunter();
  AnimalObjectBrain& animal = Animal({2, 0, 0});
  DropItemBehaviour& oldLoot = Loot({4, 0, 4});
  DropItemBehaviour& loot = Loot({-3, 0, 1});
  hunter.SetAnimalTarget(&animal);
  int removed = 0;
  // Subscribed after the animal was set, so that the event raised by setting it is not counted
  // here.
  Subscription heard = hunter.OnRemoveTarget().Subscribe([&removed] { ++removed; });

  hunter.SetDropItemTarget(&oldLoot);
  hunter.SetDropItemTarget(&loot);
  // The loot wins while the animal stays remembered behind it.
  EXPECT_EQ(hunter.GetCurrentTarget(), &loot);
  EXPECT_EQ(hunter.GetTargetPosition(), glm::vec3(-3, 0, 1));
  oldLoot.PickUp();
  // Neither the change from one loot to another nor the pick-up of the old one raises the event.
  // Setting an animal differs here, as it raises the event each time.
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(hunter.DropItemTarget(), &loot);

  loot.PickUp();
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(loot.IsPickedUp());
  EXPECT_EQ(hunter.DropItemTarget(), nullptr);
  // With the loot gone the hunter falls back to the animal it was given earlier, without being
  // told again.
  EXPECT_EQ(hunter.GetCurrentTarget(), &animal);
  EXPECT_EQ(hunter.GetTargetPosition(), glm::vec3(2, 0, 0));
  // A retired hunter aims at nothing and hears no more of its old targets.
  hunter.SetDropItemTarget(&oldLoot);
  hunter.UnInitialise();
  animal.UnInitialise();
  animal.Destroy();
  // This loot was picked up above, so it is initialised anew before it can be picked up a second
  // time.
  oldLoot.Initialise({"Meat", 1, "Item"});
  oldLoot.PickUp();
  // Still 1: retiring the hunter, recycling its animal and picking up its loot all pass without
  // the event.
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(hunter.GetCurrentTarget(), nullptr);
}

TEST_F(HunterBrainTest, PosesRaiseTheHandsAtOnceAndPlayOnTheHandsLayer) {
  HunterObjectBrain& hunter = Hunter();
  animation::Animator& animator = *hunter.serverAnimator;
  // The rows run in order on one animator, so each expectation builds on the row before. Idle, for
  // example, lowers the hands to weight 0 while Attack from the first row is still the state
  // playing on the layer.
  struct Case {
    AnimationState state;
    // An empty value leaves the weight as the row before left it. The 0.5 is neither raised nor
    // lowered, so it shows that a pose did not touch the layer.
    std::optional<float> weightBefore;  // set through the brain first
    float weight;
    const char* playing;
  };
  const Case cases[] = {
      {AnimationState::Attack, std::nullopt, 1, "Attack"},
      {AnimationState::Idle, std::nullopt, 0, "Attack"},
      {AnimationState::HoldItem, std::nullopt, 1, "Holding"},
      {AnimationState::Checkout, 0.5f, 0.5f, "Holding"},  // changes nothing more
      {AnimationState::AttackRifle, 0.5f, 0.5f, "Holding"},
      {AnimationState::Attack, std::nullopt, 1, "Attack"},
      {AnimationState::None, std::nullopt, 0, "Attack"},
  };
  for (const Case& c : cases) {
    if (c.weightBefore)
      hunter.SetLayerWeight(1, *c.weightBefore);
    hunter.PlayAnimation(c.state);
    // The state is recorded even for poses that leave the hands layer alone, such as Checkout.
    EXPECT_EQ(hunter.currentState, c.state);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), c.weight) << static_cast<int>(c.state);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).shortNameHash,
              animation::Animator::StringToHash(c.playing))
        << static_cast<int>(c.state);
  }
}

// Each life writes the same stats and must see the same results: the multipliers scale the
// unscaled worker stats once, however often either side is told, and start each life from the
// template (speed 2, strength 1).
TEST_F(HunterBrainTest, MultipliersScaleTheWorkerStatsOnceInEveryLifeFromThePool) {
  di::Container container;
  core::GameAssets library;
  core::ObjectPoolManager pools{library, container};
  engine::GameObject& prefab = HunterTemplate();
  core::ObjectPoolExtensions::CreatePool(&prefab);

  // The second pass gets the copy that the first one gave back, so values or handlers left over
  // from the first life would show up in its results.
  for (int life = 0; life < 2; ++life) {
    engine::GameObject* copy = core::ObjectPoolExtensions::Spawn(&prefab);
    ASSERT_NE(copy, nullptr);
    auto* hunter = copy->GetComponent<HunterObjectBrain>();
    hunter->Initialise(zone);
    StatContainer& stats = hunter->GetStatContainer();
    navigation::NavMeshAgent& agent = *copy->GetComponent<navigation::NavMeshAgent>();
    auto carry = [&stats] {
      return std::pair(stats.GetStatValue(StatType::ItemCarryCapacity),
                       stats.GetStatValue(StatType::ObjectCarryCapacity));
    };

    stats.SetBaseStatValue(StatType::NurseItemCarryCapacity, 4);
    stats.SetBaseStatValue(StatType::NurseMovementSpeed, 3);
    // The strength multiplier is still 1, so the item capacity is 4 * 1 = 4 and the object
    // capacity 2 * 1 = 2. The speed multiplier starts at 2 and gives the agent 3 * 2 = 6.
    EXPECT_EQ(carry(), std::pair(4.0f, 2.0f)) << life;
    EXPECT_FLOAT_EQ(agent.speed, 6) << life;

    stats.SetBaseStatValue(StatType::StrengthMultiplier, 2);
    // Told the same multiplier twice, the result is 4 * 2 = 8 and not 16, because it is worked out
    // from the unscaled stat and not from the last result.
    stats.SetBaseStatValue(StatType::StrengthMultiplier, 2);
    EXPECT_EQ(carry(), std::pair(8.0f, 4.0f)) << life;
    stats.SetBaseStatValue(StatType::NurseItemCarryCapacity, 5);
    stats.SetBaseStatValue(StatType::NurseAnimalCapacity, 3);
    // A changed input is scaled by the multiplier already in force: 5 * 2 = 10 and 3 * 2 = 6.
    EXPECT_EQ(carry(), std::pair(10.0f, 6.0f)) << life;

    stats.SetBaseStatValue(StatType::SpeedMultiplier, 3);
    stats.SetBaseStatValue(StatType::SpeedMultiplier, 3);
    EXPECT_FLOAT_EQ(agent.speed, 9) << life;
    // The added value joins the base before scaling, so the speed is (3 + 1) * 3 = 12 and not 3 *
    // 3 + 1 = 10.
    stats.AddAddedStatValue(StatType::NurseMovementSpeed, 1);
    EXPECT_FLOAT_EQ(agent.speed, 12) << life;
    stats.SetBaseStatValue(StatType::NurseAcceleration, 20);  // as any worker's
    // Acceleration reaches the agent unscaled, although the speed multiplier stands at 3.
    EXPECT_FLOAT_EQ(agent.acceleration, 20) << life;

    hunter->UnInitialise();
    hunter->Destroy();
    // One pooled copy means that the hunter went back, so the next Spawn has it to hand out.
    EXPECT_EQ(core::ObjectPoolExtensions::CountPooled(&prefab), 1);
  }
}

TEST_F(HunterBrainTest, AnAnimalRemembersItsSpawnerAndWhereEachLifeBeganAndShowsAttacking) {
  auto controller = std::make_shared<animation::AnimatorController>();
  // The parameter has to be declared on the controller for the animal's attacking flag to have
  // somewhere to go.
  controller->parameters = {{"isAttacking", animation::ParameterType::Bool, 0}};
  engine::GameObject& prefab = engine::GameObject::Create("DeerPrefab");
  prefab.SetActive(false);
  auto& prefabAnimator = prefab.AddComponent<animation::Animator>();
  prefabAnimator.controller = controller;
  prefab.AddComponent<AnimalObjectBrain>().animator = &prefabAnimator;
  // The template's copy points at its own animator.
  engine::GameObject& deer = engine::Instantiate(prefab);
  auto& brain = *deer.GetComponent<AnimalObjectBrain>();
  animation::Animator& animator = *deer.GetComponent<animation::Animator>();
  ASSERT_EQ(brain.animator, &animator);
  deer.SetActive(true);
  auto& spawner = engine::GameObject::Create("Spawner").AddComponent<scene::AnimalSpawner>();

  deer.transform().SetPosition({3, 0, 4});
  brain.Initialise(&spawner);
  // Moved after Initialise to show that the start position is a snapshot: it stays at (3, 0, 4)
  // while the animal stands at (8, 0, 8).
  deer.transform().SetPosition({8, 0, 8});
  EXPECT_TRUE(brain.IsAlive());
  EXPECT_EQ(brain.AnimalSpawner(), &spawner);
  EXPECT_EQ(brain.StartPos(), glm::vec3(3, 0, 4));
  IObjectAnimationController* animation = nullptr;
  ASSERT_TRUE(brain.TryGetController(animation));
  EXPECT_EQ(animation, &brain);

  // Each pose that should clear the flag follows an Attack that set it, so a false here is a real
  // change. AttackAxe clears it too; of the poses tried, Attack alone counts as attacking.
  for (auto [state, attacking] :
       {std::pair(AnimationState::Attack, true), std::pair(AnimationState::AttackAxe, false),
        std::pair(AnimationState::Attack, true), std::pair(AnimationState::Idle, false)}) {
    brain.PlayAnimation(state);
    EXPECT_EQ(animator.GetBool(AnimalObjectBrain::IsAttacking()), attacking)
        << static_cast<int>(state);
  }

  // A new life takes its start position from where the animal stands now, not from its first life.
  brain.UnInitialise();
  brain.Initialise(&spawner);
  EXPECT_EQ(brain.StartPos(), glm::vec3(8, 0, 8));
}

}  // namespace
}  // namespace zorrel::world
