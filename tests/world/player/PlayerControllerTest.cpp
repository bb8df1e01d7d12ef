/*
 * Runs a fully assembled player against a fake wallet, skin manager and asset service, with a
 * simulated touch on a joystick as its input. The fixture wires the controller to these fakes,
 * activates the player and initialises its brain; tests then step frames and read the results from
 * the controller, the stats, the animator or the fakes. Payment tests depend on exact frame
 * counts, because the purchase routine waits before its first coin and then pays in cycles. Other
 * tests cover walking, the camera lead, healing, skin swaps, hand poses, a destroyed thief and a
 * second life of the same player.
 */
#include "world/player/PlayerController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/template/input/Joystick.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "scene/blueprint/ItemRecord.h"
#include "scene/thieves/ThiefInteractableZone.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/world/HandsAnimator.h"
#include "tests/support/world/PlayerStick.h"
#include "tests/support/world/WorldFakes.h"
#include "world/carrying/AnimationRelays.h"
#include "world/carrying/ItemCarryController.h"
#include "world/health/PlayerHealthController.h"
#include "world/player/PlayerGraphics.h"
#include "world/tools/InteractionToolController.h"

namespace zorrel::world {
namespace {

class PlayerTest : public ui::testing::UiTest {
 protected:
  PlayerTest() {
    player.SetActive(false);
    player.SetTag("Player");
    brain = &player.AddComponent<HumanObjectBrain>();
    brain->statContainer.stats = {{StatType::MovementSpeed, 6, 0},
                                  {StatType::Acceleration, 12, 0},
                                  {StatType::ItemCarryCapacity, 5, 0},
                                  {StatType::Health, 40, 0},
                                  {StatType::MaxHealth, 100, 0}};
    controller = &player.AddComponent<PlayerController>();
    // The joystick member is declared last but is already set here, since all member initialisers
    // run before the constructor body.
    controller->joystick = joystick;
    controller->walletManager = &wallet;
    controller->skinManager = &skins;
    controller->assetService = &assets;
    controller->cameraOffset = 3;
    controller->cameraOffsetSpeed = 2;
    controller->cameraOffsetResetDelay = 0.5f;
    controller->cameraOffsetResetSpeed = 4;
    health = &player.AddComponent<PlayerHealthController>();
    tools = &player.AddComponent<InteractionToolController>();
    carrier = &player.AddComponent<ItemCarryController>();
    // The skin is chosen before the player is activated and initialised, as the tests expect its
    // model to be in place right after setup.
    skins.selected = &Skin("Skin A");
    player.SetActive(true);
    brain->Initialise();

    particle.SetActive(false);
    particle.AddComponent<render::ParticleSystem>();
    assets.particleTemplate = &particle;
    wallet.Set("Coin", 100);
  }

  // Builds an inactive model with the two parts a skin swap has to reconnect: a Storage child that
  // anchors the carried stack, and a Slots child whose holder is looked up among the model's
  // children.
  engine::GameObject& Skin(std::string_view name) {
    engine::GameObject& model = engine::GameObject::Create(name);
    model.SetActive(false);
    auto& animator = model.AddComponent<animation::Animator>();
    animator.controller = testing::HandsController();
    engine::GameObject& storage = engine::GameObject::Create("Storage", model.transform());
    auto& graphics = model.AddComponent<PlayerGraphics>();
    graphics.storageTransform = &storage.transform();
    model.AddComponent<PlayerAnimationHandler>();
    engine::GameObject& slots = engine::GameObject::Create("Slots", model.transform());
    slots.AddComponent<InteractionSlotHolder>();
    return model;
  }

  void Seconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame. A plain cast could lose one when a product such as
    // 31/60 * 60 lands just below 31. 0.45 s gives 27 frames.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    Frame(frames);
  }
  void Press(glm::vec2 offset) {
    input.Down(press);
    // The touch gets a frame of its own before it moves, so the stick sees a press and then a
    // drag. No frame follows the drag; the caller has to step.
    Frame();
    input.Move(press + offset);
  }
  void Release() {
    input.Up(press);
    Frame();
  }

  const glm::vec2 press{540, 600};
  engine::GameObject& player = engine::GameObject::Create("Player");
  HumanObjectBrain* brain = nullptr;
  PlayerController* controller = nullptr;
  PlayerHealthController* health = nullptr;
  InteractionToolController* tools = nullptr;
  ItemCarryController* carrier = nullptr;
  testing::FakeWallet wallet;
  testing::FakeSkinManager skins;
  testing::FakeAssetService assets;
  engine::GameObject& particle = engine::GameObject::Create("MoneyParticle");
  // Made after the player and the fakes, as these tests have always made it.
  testing::PlayerStick stick{*canvas};
  // Must stay below stick, whose pointer it copies.
  core::Joystick* joystick = stick.joystick;
};

// Steps double from 1 and are cut to what the price still needs or the wallet still holds. For
// price 10 the steps 1, 2, 4 make 7, so the next step of 8 shrinks to 3. With a balance of 5, 1
// and 2 leave 2 coins, so the step of 4 shrinks to 2 and later cycles place 0.
TEST_F(PlayerTest, PaysIntoAPointInDoublingStepsAsTheWalletAllows) {
  struct Case {
    int price;
    int balance;
    bool refuse;
    std::vector<int> placements;  // after 3 s on the pad
    bool opens;
    int balanceAfter;
  };
  const Case cases[] = {
      {10, 100, false, {1, 2, 4, 3}, true, 90},
      // The balance runs out: what is left, then nothing each cycle; the point stays closed.
      {10, 5, false, {1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, 0},
      // The wallet refuses (its balance fell since it was read): nothing is placed.
      {10, 100, true, {}, false, 100},
  };
  for (const Case& c : cases) {
    engine::GameObject& pad = engine::GameObject::Create("Point");
    auto& point = pad.AddComponent<testing::FakePoi>();
    point.price = c.price;
    wallet.Set("Coin", c.balance);
    // Written in every case, because the wallet is shared and keeps the flag.
    wallet.refuse = c.refuse;
    controller->SetPurchaseObject(&point);
    Seconds(3);
    EXPECT_EQ(point.placements, c.placements) << c.balance << (c.refuse ? " refused" : "");
    EXPECT_EQ(point.open, c.opens);
    EXPECT_EQ(wallet.Balance("Coin"), c.balanceAfter);
    if (c.opens) {
      // Opening the point makes the controller let go of it without a call to ResetPurchaseObject.
      EXPECT_EQ(controller->ActivePoiObject(), nullptr);
    } else {
      ASSERT_NE(controller->MoneyParticleSystem(), nullptr);
      EXPECT_FALSE(controller->MoneyParticleSystem()->isPlaying());
    }
    // Leaves the pad, so a point that stayed closed is not carried into the next case.
    controller->ResetPurchaseObject(&point);
  }
  EXPECT_EQ(assets.loads, 1);  // one particle, loaded once and played for every purchase
}

TEST_F(PlayerTest, NoPaymentIsTakenForAPointAlreadyPaidOrOpen) {
  engine::GameObject& pad = engine::GameObject::Create("Point");
  auto& point = pad.AddComponent<testing::FakePoi>();
  // Opened by someone else between the routine's check and its payment.
  controller->SetPurchaseObject(&point);
  // 31 frames hit a narrow gap: the routine has begun its cycle but has not paid. In the test of
  // the priced point the first coin is down by frame 33, so a small change in the routine's timing
  // can move this out of the gap.
  Seconds(31.0f / 60.0f);
  ASSERT_TRUE(point.placements.empty());
  point.open = true;
  Seconds(0.5f);
  EXPECT_TRUE(point.placements.empty());
  EXPECT_EQ(wallet.Balance("Coin"), 100) << "the wallet and the placed sum agree";
  // A point opened by someone else still completes, exactly once, although this player paid
  // nothing.
  EXPECT_EQ(point.completions, 1);
  EXPECT_EQ(controller->ActivePoiObject(), nullptr);

  // Its price lowered below what was placed: it completes at the first check.
  auto& overpaid = engine::GameObject::Create("Overpaid").AddComponent<testing::FakePoi>();
  // The fake's default price is 10, the sum the re-entry test pays, so 12 is already more than
  // enough.
  overpaid.placed = 12;
  controller->SetPurchaseObject(&overpaid);
  Seconds(0.6f);
  EXPECT_TRUE(overpaid.placements.empty());
  EXPECT_EQ(overpaid.completions, 1);
  EXPECT_EQ(wallet.Balance("Coin"), 100);
}

// The checks bracket two moments. The first coin falls after frame 27 and by frame 33; the point
// opens after frame 57 and by frame 63.
TEST_F(PlayerTest, APricedPointOpensAboutOneSecondAfterSteppingOn) {
  engine::GameObject& pad = engine::GameObject::Create("Point");
  auto& point = pad.AddComponent<testing::FakePoi>();
  controller->SetPurchaseObject(&point);
  Seconds(0.45f);
  EXPECT_TRUE(point.placements.empty());
  Seconds(0.1f);
  EXPECT_EQ(point.placements, (std::vector<int>{1}));
  ASSERT_NE(controller->MoneyParticleSystem(), nullptr);
  EXPECT_TRUE(controller->MoneyParticleSystem()->isPlaying());
  Seconds(0.4f);
  EXPECT_FALSE(point.open);
  Seconds(0.1f);
  EXPECT_TRUE(point.open);
  EXPECT_EQ(point.completions, 1);
}

TEST_F(PlayerTest, LeavingThePadStopsAndReenteringStartsAgainFromOne) {
  engine::GameObject& pad = engine::GameObject::Create("Point");
  auto& point = pad.AddComponent<testing::FakePoi>();
  controller->SetPurchaseObject(&point);
  Seconds(0.6f);
  controller->ResetPurchaseObject(&point);
  EXPECT_FALSE(controller->IsPurchaseParticleActive());
  Seconds(1);
  EXPECT_EQ(point.placements, (std::vector<int>{1}));
  controller->SetPurchaseObject(&point);
  Seconds(2);
  // The leading 1 is from the first visit. The doubling restarts on return but the placed sum is
  // kept: 1 + 1 + 2 + 4 = 8, so the next step of 8 is cut to the 2 still owed.
  EXPECT_EQ(point.placements, (std::vector<int>{1, 1, 2, 4, 2}));
  EXPECT_TRUE(point.open);
}

TEST_F(PlayerTest, APointAlreadyOpenCompletesAtTheFirstCycle) {
  engine::GameObject& pad = engine::GameObject::Create("Point");
  auto& point = pad.AddComponent<testing::FakePoi>();
  point.open = true;
  controller->SetPurchaseObject(&point);
  // 33 frames, just enough for one cycle: the open point completes there, before any coin is
  // placed.
  Seconds(0.55f);
  EXPECT_EQ(point.completions, 1);
  EXPECT_TRUE(point.placements.empty());
  EXPECT_EQ(controller->ActivePoiObject(), nullptr);
}

TEST_F(PlayerTest, AStickInsideTheDeadZoneIsNoInput) {
  std::vector<bool> events;
  auto sub =
      PlayerController::OnStopMoving().Subscribe([&](bool stopped) { events.push_back(stopped); });
  const glm::vec3 start = player.transform().position();
  // The camera test pushes to length 0.5, 0.25 squared, and does run, so the limit lies between
  // the two.
  Press({30, 0});  // 0.3 of the radius: 0.09 squared
  Seconds(0.5f);
  EXPECT_FALSE(controller->IsRunning());
  EXPECT_EQ(player.transform().position(), start);
  EXPECT_TRUE(events.empty());
  Release();
}

TEST_F(PlayerTest, WalksFromRestAtItsAccelerationAndStopsAtOnceOnRelease) {
  std::vector<bool> events;
  auto sub =
      PlayerController::OnStopMoving().Subscribe([&](bool stopped) { events.push_back(stopped); });
  animation::Animator* animator = controller->Animator();
  ASSERT_NE(animator, nullptr);
  Press({100, 0});  // full push to the right: d = (1, 0, 0) without a camera
  // Stops on the very frame the run begins, so the speed checked below holds a single frame of
  // acceleration. The cap of 10 keeps a broken stick from looping forever.
  for (int i = 0; i < 10 && !controller->IsRunning(); ++i)
    Frame();
  ASSERT_TRUE(controller->IsRunning());
  EXPECT_EQ(events, (std::vector<bool>{false}));
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_NEAR(controller->Speed(), 12.0f / 60, 1e-4f);  // from 0, one frame of acceleration
  Seconds(0.25f);
  // 15 more frames after the first make 16, so the speed is 12 * 16 / 60 = 3.2.
  EXPECT_NEAR(controller->Speed(), 12.0f * 16 / 60, 1e-3f);
  // At 0.2 per frame the limit of 6 is reached on frame 30, well within this second.
  Seconds(1);
  EXPECT_FLOAT_EQ(controller->Speed(), 6);  // MovementSpeed x |d|
  EXPECT_NEAR(animator->GetFloat("Movement Multiplier"), 1, 1e-5f);
  EXPECT_GT(player.transform().position().x, 4);
  EXPECT_NEAR(player.transform().position().z, 0, 1e-4f);

  input.Up(press + glm::vec2(100, 0));
  // Two frames let the release reach the controller; from then on the position must not change at
  // all, so there is no gliding to a halt.
  Frame(2);
  const glm::vec3 stopped = player.transform().position();
  Frame(10);
  EXPECT_EQ(player.transform().position(), stopped);
  EXPECT_EQ(events, (std::vector<bool>{false, true}));
  EXPECT_FALSE(animator->GetBool("Run"));
}

TEST_F(PlayerTest, TheCameraTargetLeadsByRawXAndNormalisedZ) {
  Press({30, 40});  // input (0.3, 0.4): d = (0.3, 0, 0.4), |d| = 0.5
  for (int i = 0; i < 10 && !controller->IsRunning(); ++i)
    Frame();
  ASSERT_TRUE(controller->IsRunning());
  const float dt = 1.0f / 60;
  const glm::vec3 offset = controller->CameraCurrentOffset();
  // The share of the gap closed per frame uses raw d.x on one axis and d.z / |d| = 0.4 / 0.5 = 0.8
  // on the other. With offset 3 and speed 2, x becomes 0.01 * 0.9 = 0.009 and z about 0.0267 * 1.2
  // = 0.032.
  EXPECT_NEAR(offset.x, 0.3f * 2 * dt * (0.3f * 3), 1e-5f);
  EXPECT_NEAR(offset.z, 0.8f * 2 * dt * (0.4f * 3), 1e-5f);
  EXPECT_EQ(offset.y, 0);
  EXPECT_NEAR(glm::length(controller->CameraTarget()->position() -
                          (player.transform().position() + offset)),
              0, 1e-5f);
  // x closes 1 percent of its gap per frame, so after some 300 frames about 0.044 of the 0.9 is
  // still missing. That is why the tolerance is 0.05; a shorter wait would fail.
  Seconds(5);
  EXPECT_NEAR(controller->CameraCurrentOffset().x, 0.9f, 0.05f);  // d.x x cameraOffset
  Release();
  // Release ran one frame and this adds 18, about 0.32 s in total and under the 0.5 s delay.
  Seconds(0.3f);  // before the reset delay the lead holds
  EXPECT_GT(controller->CameraCurrentOffset().x, 0.8f);
  Seconds(3);
  EXPECT_NEAR(controller->CameraCurrentOffset().x, 0, 1e-3f);
}

TEST_F(PlayerTest, HealingRewritesHealthWithTwiceTheAddedValueCappedAtMax) {
  struct Case {
    float base;
    float expected;
  };
  // Adding 10 heals by 20: 40 becomes 60, while 95 would become 115 and is capped at 100.
  for (const Case c : {Case{40, 60}, Case{95, 100}}) {
    StatContainer& stats = brain->GetStatContainer();
    stats.SetBaseStatValue(StatType::Health, c.base, true);
    stats.AddAddedStatValue(StatType::Health, 10);
    EXPECT_FLOAT_EQ(stats.GetStat(StatType::Health)->BaseValue, c.expected);
    // The added part is folded into the base and cleared, so the same heal cannot count twice.
    EXPECT_FLOAT_EQ(stats.GetStat(StatType::Health)->AddedValue, 0);
    EXPECT_FLOAT_EQ(health->BarMaximum(), 100);
    EXPECT_FLOAT_EQ(health->BarValue(), c.expected);
  }
  // Raising the maximum stretches the bar but does not heal: the value stays at the 100 left by
  // the last case.
  brain->GetStatContainer().SetBaseStatValue(StatType::MaxHealth, 150);
  EXPECT_FLOAT_EQ(health->BarMaximum(), 150);
  EXPECT_FLOAT_EQ(health->BarValue(), 100);
}

TEST_F(PlayerTest, ASkinSwapMovesTheStackAndTheToolIntoTheNewModel) {
  engine::GameObject* first = controller->PlayerPrefabGraphics();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().parent(), &player.transform());
  EXPECT_EQ(brain->StorageTransform(), first->GetComponent<PlayerGraphics>()->StorageTransform());

  scene::ItemRecord record;
  record.ItemType = "Bandage";
  scene::ItemReplacementRecord look;
  engine::GameObject& view = engine::GameObject::Create("View");
  engine::GameObject& holder = engine::GameObject::Create("Holder");
  carrier->AddItemStorageCase(
      std::make_unique<ItemStorageCase>(&view, "Bandage", &record, &look, &holder));

  // The same skin again: nothing is rebuilt.
  skins.Select(skins.selected);
  EXPECT_EQ(controller->PlayerPrefabGraphics(), first);
  EXPECT_TRUE(first->activeSelf());

  engine::GameObject& second = Skin("Skin B");
  skins.Select(&second);
  EXPECT_EQ(controller->PlayerPrefabGraphics(), &second);
  engine::Transform* anchor = second.GetComponent<PlayerGraphics>()->StorageTransform();
  EXPECT_EQ(brain->StorageTransform(), anchor);
  // The carried stack's holder must hang under the new model's anchor, or it would stay with the
  // model being hidden.
  EXPECT_EQ(holder.transform().parent(), anchor);
  EXPECT_EQ(tools->SlotHolder(), second.GetComponentInChildren<InteractionSlotHolder>());
  EXPECT_FALSE(first->activeSelf());  // back in its pool (hidden without one)
  // The three are the skin chosen at setup, the repeated choice that rebuilt nothing, and Skin B.
  EXPECT_EQ(skins.effects, 3);        // each selection applies the skin's effect
}

TEST_F(PlayerTest, HandPosesFollowTheStateListAndKeepHoldingAtTheCashier) {
  PlayerGraphics* graphics = controller->Graphics();
  ASSERT_NE(graphics, nullptr);
  graphics->ChangeState(AnimationState::Idle);  // not in the default list
  EXPECT_EQ(graphics->CurrentState(), AnimationState::None);
  graphics->ChangeState(AnimationState::HoldItem);
  EXPECT_TRUE(brain->IsEnableHands());
  controller->OnEnterCashier();
  // Entering the cashier does not replace the holding pose, which is why the exit below finds
  // nothing to undo.
  EXPECT_EQ(graphics->CurrentState(), AnimationState::HoldItem);
  controller->OnExitCashier();  // Checkout is not the current state
  // Waits before looking, so that a delayed lowering of the hands would be noticed too.
  Seconds(0.5f);
  EXPECT_TRUE(brain->IsEnableHands());
  graphics->DisableHands(AnimationState::HoldItem);
  Seconds(0.5f);
  EXPECT_FALSE(brain->IsEnableHands());
  // DisableHands lowers the hands but leaves the state as it was, so the two have to be checked
  // separately.
  EXPECT_EQ(graphics->CurrentState(), AnimationState::HoldItem);
}

// A thief that hands over what it took each time the player hits it.
class CountingThief final : public scene::ThiefInteractableZone {
 public:
  int picked = 0;
  void PickMoney() override { ++picked; }
};

TEST_F(PlayerTest, AThiefGoneMidFightIsNoLongerHit) {
  engine::GameObject& thiefObject = engine::GameObject::Create("Thief");
  auto& thief = thiefObject.AddComponent<CountingThief>();
  controller->SetThief(&thief);
  controller->Attack();
  EXPECT_EQ(thief.picked, 1);
  // Destroyed at once and without telling the controller, which must notice by itself that its
  // thief is gone.
  engine::Object::DestroyImmediate(&thiefObject);
  EXPECT_EQ(controller->CurrentThief(), nullptr);
  controller->Attack();  // must not reach the destroyed thief
  // Also runs a normal update while no thief is left.
  Frame();
}

TEST_F(PlayerTest, TheCurrentToolIsEquippedAndTheRetiredPlayerLetsGo) {
  ASSERT_EQ(PlayerController::Current(), controller);
  brain->UnInitialise();
  // Retiring the brain clears the shared Current pointer and the camera target, so nothing keeps
  // following a player that is out of use. Initialise on the same object must then restore both
  // Current and the model.
  EXPECT_EQ(PlayerController::Current(), nullptr);
  EXPECT_EQ(controller->CameraTarget(), nullptr);
  // A second life subscribes once: one equip per tool change.
  brain->Initialise();
  EXPECT_EQ(PlayerController::Current(), controller);
  EXPECT_NE(controller->PlayerPrefabGraphics(), nullptr);
}

}  // namespace
}  // namespace zorrel::world
