// The sample level played by joystick: from a fresh save the player fills its stack at zone 0's
// carrot supplier, walks with the carrots riding on its hands and sells carrots to a shopper at
// the queue table, whose shoppers come in through zone 0's door as it swings with the level's
// easings; from a prepared save (Meadow's second zone offered, the burrow unlocked): the
// player spawns at Meadow's spawn point, pays the second zone's pad in doubling steps until the
// zone opens and its swing door frees, walks through the gate into the burrow, and the next boot
// resumes there with the bought zone kept.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "boot/installers/GameProjectInstaller.h"
#include "boot/startup/GameLoading.h"
#include "core/reflection/ContainerUtils.h"
#include "core/tween/Ease.h"
#include "economy/wallet/Currency.h"
#include "economy/wallet/IWalletManager.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Graphic.h"
#include "scene/level/DoorBehaviour.h"
#include "scene/level/LevelController.h"
#include "scene/level/PhysicsDoorBehaviour.h"
#include "scene/points/PurchaseAreaBehaviour.h"
#include "scene/signals/ProjectSignals.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "scene/zones/Zone.h"
#include "stations/demands/MultipleItemsDemandController.h"
#include "stations/dispensers/SupplierDispenser.h"
#include "stations/queue/QueueTableController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/MeadowFixture.h"
#include "world/carrying/ItemCarryController.h"
#include "world/player/PlayerController.h"

namespace zorrel::game_test {
namespace {

TEST_F(MeadowPlay, TheSecondZoneIsBoughtOnItsPadAndTheGateLeadsToTheBurrow) {
  BootPrepared();
  if (HasFatalFailure())
    return;
  ASSERT_TRUE(engine::SceneManager::GetSceneByName("Meadow").isLoaded());
  ASSERT_NE(world::PlayerController::Current(), nullptr);
  EXPECT_NEAR(glm::distance(At(), glm::vec3(0, 0, -6)), 0, 0.05f) << "spawned at the spawn point";

  scene::Zone* second = FindZone("Zone 1");
  ASSERT_NE(second, nullptr);
  scene::PurchaseAreaBehaviour* pad = second->PurchaseArea();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->transform().position(), glm::vec3(4, 0, 4)) << "where zone 0 names it";
  ASSERT_NE(pad->amountText, nullptr);
  EXPECT_EQ(pad->amountText->text(), "40");

  scene::PhysicsDoorBehaviour* door = FindDoor("Zone 1/Swing Door");
  ASSERT_NE(door, nullptr);
  EXPECT_FALSE(door->IsActive()) << "shut while the zone is for sale";
  EXPECT_FALSE(door->leftDoorCollider->enabled());
  EXPECT_TRUE(door->rightDoorRigidbody->isKinematic);

  Wallet().Add("Coin", 50 - Coins());
  int unlocks = 0;
  auto& bus = di::ProjectContext::Current().container().Resolve<di::SignalBus>();
  Subscription counting = bus.Subscribe<scene::UnlockZoneSignal>(
      [&unlocks](const scene::UnlockZoneSignal& signal) { unlocks += signal.ZoneId == 1; });

  // Along +x to the pad's column, then along +z onto it.
  engine::LogCapture log;
  ASSERT_TRUE(Walk({0, 400}, [] { return At().x >= 4; }));
  ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= 4; }));
  StepSeconds(4);
  EXPECT_EQ(Coins(), 10) << "1, 2, 4, 8, 16 and the last 9";
  EXPECT_TRUE(second->IsOpen());
  EXPECT_EQ(unlocks, 1);
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "Table Confetti")) << "the confetti plays";
  EXPECT_FALSE(pad->gameObject().activeSelf()) << "the pad shrank away";
  engine::GameObject* floor = engine::GameObject::Find("Zone 1/Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_TRUE(floor->activeSelf());
  engine::Transform* fence = second->transform().Find("Fence");  // found while inactive
  ASSERT_NE(fence, nullptr);
  EXPECT_FALSE(fence->gameObject().activeSelf());
  EXPECT_TRUE(door->IsActive()) << "the bought zone's door swings";
  EXPECT_TRUE(door->leftDoorCollider->enabled());
  EXPECT_FALSE(door->rightDoorRigidbody->isKinematic);

  // Back to the middle line, then along +x through the bought zone to the gate.
  ASSERT_TRUE(Walk({400, 0}, [] { return At().z <= 0.2f; }));
  ASSERT_TRUE(Walk(
      {0, 400}, [] { return engine::SceneManager::GetSceneByName("Burrow").isLoaded(); }, 10));
  StepSeconds(3);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Meadow").isLoaded());
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Burrow").isLoaded());
  EXPECT_NEAR(glm::distance(At(), glm::vec3(0, 0, -4)), 0, 0.05f) << "at the burrow's spawn point";
  render::Camera* camera = render::Camera::main();
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera->cameraStack.size(), 1u) << "the level change left no camera behind";
  ASSERT_NE(camera->cameraStack[0].Get(), nullptr);
  EXPECT_EQ(camera->cameraStack[0]->gameObject().name(), "UI Camera");

  Restart();  // quitting saves
  BootInto();
  if (HasFatalFailure())
    return;
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Burrow").isLoaded());
  storage::PreferenceStore store(host().preferencesFile());
  const serial::Json saved = serial::ParseJson(store.GetString(kProgression));
  EXPECT_EQ(saved["CurrentLevelId"], 1);
  EXPECT_EQ(saved["UnlockedLevels"][0]["Zones"][1]["State"]["Value"], 3);
}

// Meadow's ground as the stick finds it: zone 0's floor ends at x -10, z -10 and z 10, and at
// x 6 where the second zone, still for sale, begins; the suppliers' bodies are no ground either.
// Held on against an edge the player stops there and stays. Once the second zone is bought its
// floor is ground too, and the player walks in.
TEST_F(MeadowPlay, ThePlayerStopsAtMeadowsEdgesAndWalksIntoTheSecondZoneOnceItIsBought) {
  BootPrepared();
  if (HasFatalFailure())
    return;
  scene::Zone* second = FindZone("Zone 1");
  ASSERT_NE(second, nullptr);
  ASSERT_FALSE(second->IsOpen());

  // Every frame: where the player may stand, and not in a supplier's 1.5 m body.
  float eastEdge = 6;
  int strayed = 0;
  const glm::vec2 suppliers[] = {{4, -8}, {-4, -4}, {-4, -8}};
  const auto onGround = [&] {
    const glm::vec3 at = At();
    bool ok = at.x >= -10 - 1e-3f && at.x <= eastEdge + 1e-3f && at.z >= -10 - 1e-3f &&
              at.z <= 10 + 1e-3f;
    for (const glm::vec2 body : suppliers)
      ok = ok && (std::abs(at.x - body.x) >= 0.75f || std::abs(at.z - body.y) >= 0.75f);
    strayed += ok ? 0 : 1;
    return false;
  };
  const auto hold = [&](glm::vec2 stick, float seconds) { Walk(stick, onGround, seconds); };

  hold({400, 0}, 2.5f);  // -z from the spawn point
  EXPECT_NEAR(At().z, -10, 0.01f) << "the south edge";
  hold({0, -400}, 3);  // -x along it
  EXPECT_NEAR(At().x, -10, 0.01f) << "the west edge";
  EXPECT_NEAR(At().z, -10, 0.01f);
  hold({-400, 0}, 4.5f);  // +z along the west edge
  EXPECT_NEAR(At().z, 10, 0.01f) << "the north edge";
  EXPECT_NEAR(At().x, -10, 0.01f);
  hold({0, 400}, 4.5f);  // +x along the north edge, towards the closed zone
  EXPECT_NEAR(At().x, 6, 0.01f) << "stopped where the second zone begins";
  EXPECT_NEAR(At().z, 10, 0.01f);
  // Down the east edge to the bandage supplier's row, then -x into its side.
  ASSERT_TRUE(Walk({400, 0}, [&] { return onGround() || At().z <= -8; }));
  hold({0, -400}, 1.5f);
  EXPECT_GE(At().x, 4 + 0.75f + 0.2f) << "short of the supplier's body";
  EXPECT_EQ(strayed, 0) << "frames off zone 0's ground or inside a supplier";

  // Onto the second zone's pad with enough coins: it opens and its ground is rebuilt.
  Wallet().Add("Coin", 50 - Coins());
  ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= 4; }));
  ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= 4; }));
  StepSeconds(4);
  ASSERT_TRUE(second->IsOpen());
  eastEdge = 18;
  hold({0, 400}, 3);
  EXPECT_GT(At().x, 12) << "walked into the bought zone";
  EXPECT_EQ(strayed, 0);
}

TEST_F(MeadowPlay, TheCarrotSupplierFillsTheStackOneCycleAtATime) {
  BootInto();
  if (HasFatalFailure())
    return;
  engine::GameObject* object = engine::GameObject::Find("Zone 0/Carrot Supplier");
  ASSERT_NE(object, nullptr);
  auto* carrots = object->GetComponent<stations::SupplierDispenser>();
  ASSERT_NE(carrots, nullptr);
  EXPECT_TRUE(carrots->IsOpen()) << "permanently open from its row";
  ASSERT_NE(carrots->pickupIndicatorBehaviour.Get(), nullptr);
  engine::GameObject* bar = &carrots->pickupIndicatorBehaviour.Get()->gameObject();

  // Down the stick walks -x to the supplier's column, left walks +z into its pick-up zone.
  ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= -2.25f; }));
  ASSERT_TRUE(Walk({-400, 0}, [&] { return carrots->IsPlayerEnteredZone(); }));
  // Out again early in the first bar (walking out takes a few tenths of its 0.5 s): no carrot,
  // and the cycle ends with the visit.
  StepSeconds(0.05f);
  ASSERT_TRUE(Walk({400, 0}, [&] { return !carrots->IsPlayerEnteredZone(); }));
  StepSeconds(0.5f);
  EXPECT_EQ(Carried(), 0u);
  const int cyclesBefore = carrots->CyclesStarted();

  ASSERT_TRUE(Walk({-400, 0}, [&] { return carrots->IsPlayerEnteredZone(); }));
  EXPECT_TRUE(bar->activeInHierarchy()) << "the pick-up bar shows";
  EXPECT_TRUE(carrots->pickupIndicatorBehaviour.Get()->IsActive()) << "and counts down";
  // A 0.5 s pick then 0.1 s to the next bar: carrots at about 0.5, 1.1 and 1.7 s.
  std::vector<float> landed;
  for (float t = 0; t < 3; t += kFrame) {
    const std::size_t before = Carried();
    Step();
    if (Carried() > before)
      landed.push_back(t);
  }
  ASSERT_EQ(landed.size(), 3u) << "the stack holds three";
  const float expected[] = {0.5f, 1.1f, 1.7f};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(landed[i], expected[i], 0.1f) << "carrot " << i;
  EXPECT_EQ(carrots->CyclesStarted() - cyclesBefore, 3) << "one cycle per carrot, none after";
  // With the stack full, neither the bar nor the supplier has anything left to do each frame.
  EXPECT_FALSE(carrots->pickupIndicatorBehaviour.Get()->IsActive());
  EXPECT_FALSE(carrots->ticking());
}

// The carrots picked up ride on the player's hands as it walks: every frame each view is where its
// holder is. Sitting on their holders they cost the hands nothing per frame; one knocked off its
// holder is followed from the next frame on, until it sits on its holder again.
TEST_F(MeadowPlay, CarriedCarrotsFollowTheWalkingPlayerAndAStrayOneIsBroughtAlong) {
  BootInto();
  if (HasFatalFailure())
    return;
  auto* carrots = Find<stations::SupplierDispenser>("Zone 0/Carrot Supplier");
  ASSERT_NE(carrots, nullptr);
  ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= -2.25f; }));
  ASSERT_TRUE(Walk({-400, 0}, [&] { return carrots->IsPlayerEnteredZone(); }));
  ASSERT_TRUE(StepUntil([] { return Carried() == 3; }, 3));
  auto* hands = world::PlayerController::Current()->GetComponent<world::ItemCarryController>();
  const auto& cases = hands->CarryingItemsList();
  // They hang in the view holder's own holders: the game scene names no template for them.
  for (const auto& itemCase : cases) {
    const engine::GameObject* holder = itemCase->StorageObject();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->CompareTag("Storage"));
    EXPECT_EQ(holder->name().rfind("Storage Holder", 0), 0u) << holder->name();
  }
  // Every view where its holder is; the frames where one was not, counted.
  int astray = 0;
  const auto onHolders = [&] {
    for (const auto& itemCase : cases) {
      const glm::vec3 view = itemCase->ItemObject()->transform().position();
      const glm::vec3 holder = itemCase->StorageObject()->transform().position();
      if (glm::distance(view, holder) > 1e-4f)
        return false;
    }
    return true;
  };
  const glm::vec3 start = At();
  ASSERT_TRUE(Walk({400, 0}, [&] {
    astray += onHolders() ? 0 : 1;
    return !carrots->IsPlayerEnteredZone();
  }));
  EXPECT_EQ(astray, 0);
  EXPECT_FALSE(hands->ticking()) << "views on their holders leave the hands nothing to do";

  // A view taken off its holder, as a flight would take it, while the player walks along +x.
  engine::Transform& stray = cases[1]->ItemObject()->transform();
  engine::Transform& holder = cases[1]->StorageObject()->transform();
  bool knocked = false;
  ASSERT_TRUE(Walk({0, 400}, [&] {
    if (!knocked) {
      knocked = true;
      stray.SetParent(nullptr, true);
      stray.SetPosition(stray.position() + glm::vec3(0, 3, 0));
      return false;
    }
    astray += onHolders() ? 0 : 1;
    return At().x >= 1;
  }));
  EXPECT_EQ(astray, 0) << "followed from the frame after it strayed";
  EXPECT_TRUE(hands->ticking());
  EXPECT_GT(glm::distance(At(), start), 3.0f);
  // Back on its holder, it rides there again and the hands rest.
  stray.SetParent(&holder, false);
  stray.SetLocalPosition(glm::vec3(0));
  stray.SetLocalRotation(glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(Walk({0, -400}, [&] {
    astray += onHolders() ? 0 : 1;
    return At().x <= 0;
  }));
  EXPECT_EQ(astray, 0);
  EXPECT_FALSE(hands->ticking());
  EXPECT_EQ(Carried(), 3u);
}

// The queue table's shoppers come in through zone 0's door: it swings open as the first steps
// into its doorway and shut once the doorway is empty, each way with the easing Meadow gives it.
// Out of a cubic curve it opens fast, into one it closes slowly, so a third of the way through
// either move it stands far from where a steady turn would have it.
TEST_F(MeadowPlay, ZoneZerosDoorSwingsForTheShoppersWithTheEasingsOfTheLevel) {
  BootInto();
  if (HasFatalFailure())
    return;
  auto* door = Find<scene::DoorBehaviour>("Zone 0/Door");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(door->leftDoorTransform, nullptr);
  EXPECT_EQ(door->openEasing, core::Ease::Type::CubicOut);
  EXPECT_EQ(door->closeEasing, core::Ease::Type::CubicIn);
  // The left door's angle each frame of one move, up to the frame it ends.
  const auto swing = [&] {
    const bool wasOpened = door->IsOpened();
    std::vector<float> angles;
    while (door->IsMoving() && door->IsOpened() == wasOpened && angles.size() < 60) {
      Step();
      angles.push_back(door->leftDoorTransform->localEulerAngles().y);
    }
    return angles;
  };

  ASSERT_FALSE(door->IsOpened());
  ASSERT_TRUE(StepUntil([&] { return door->IsMoving(); }, 10)) << "a shopper comes in";
  EXPECT_GT(door->ActiveVisitorsCount(), 0);
  const std::vector<float> opening = swing();
  ASSERT_GE(opening.size(), 10u);
  EXPECT_TRUE(door->IsOpened());
  EXPECT_NEAR(opening.back(), 98, 0.5f);
  // Some 6 of its 18 frames in: cubic-out has turned about 70 % of the way, a steady turn 33 %.
  EXPECT_GT(opening[4], 0.55f * 98) << "it opens fast at first";

  ASSERT_TRUE(StepUntil([&] { return door->IsMoving(); }, 10)) << "the shopper walks on";
  EXPECT_EQ(door->ActiveVisitorsCount(), 0);
  const std::vector<float> closing = swing();
  ASSERT_GE(closing.size(), 10u);
  EXPECT_FALSE(door->IsOpened());
  EXPECT_NEAR(glm::angle(door->leftDoorTransform->localRotation()), 0, 0.01f);
  // Cubic-in has turned about 4 % of the way back, a steady turn 33 %.
  EXPECT_GT(closing[4], 0.85f * 98) << "it closes slowly at first";
}

TEST_F(MeadowPlay, AShopperAtTheQueueTableIsServedTheCarrotsItWantsAndItsMoneyIsCollected) {
  BootInto();
  if (HasFatalFailure())
    return;
  auto* table = Find<stations::QueueTableController>("Zone 0/Queue Table");
  auto* carrots = Find<stations::SupplierDispenser>("Zone 0/Carrot Supplier");
  auto* stack = Find<scene::MoneyStackBehaviour>("Zone 0/Queue Table/Money Stack");
  ASSERT_NE(table, nullptr);
  ASSERT_NE(carrots, nullptr);
  ASSERT_NE(stack, nullptr);

  // The table's first shopper comes in and waits at slot 0 for what it wants.
  ASSERT_TRUE(StepUntil(
      [&] {
        world::ObjectBrain* head = table->CustomerAt(0);
        return head != nullptr && head->GetObjectStateMachineController().CurrentState() ==
                                      world::ObjectState::WaitingForTreatment;
      },
      20));
  world::ObjectBrain& shopper = *table->CustomerAt(0);
  EXPECT_LT(glm::distance(shopper.transform().position(), table->GetQueuePosition(0)), 0.05f);
  auto* demand = shopper.GetComponent<stations::MultipleItemsDemandController>();
  ASSERT_NE(demand, nullptr);
  const int wanted = demand->GetRequiredItems().at("Carrot");
  ASSERT_TRUE(wanted == 1 || wanted == 2) << wanted;

  // The player fetches that many carrots and stands still at the table.
  ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= -2.25f; }));
  ASSERT_TRUE(Walk({-400, 0}, [&] { return carrots->IsPlayerEnteredZone(); }));
  ASSERT_TRUE(StepUntil([&] { return Carried() >= static_cast<std::size_t>(wanted); }, 3));
  ASSERT_TRUE(Walk({400, 0}, [&] { return !carrots->IsPlayerEnteredZone(); }));
  ASSERT_EQ(Carried(), static_cast<std::size_t>(wanted));
  ASSERT_TRUE(Walk({0, 400}, [] { return At().x >= 1; }));
  // Into the table's trigger, up against the table's body (which is no ground).
  ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= -2.1f; }));
  ASSERT_TRUE(StepUntil([] { return Carried() == 0; }, 1)) << "the carrots go onto the table";

  // One carrot per 0.5 s once they landed; then 4 a carrot onto the table's stack, and the
  // shopper walks out to its pool.
  std::vector<float> handed;
  float t = 0;
  for (; t < 4 && static_cast<int>(handed.size()) < wanted; t += kFrame) {
    const std::size_t before =
        shopper.GetComponent<world::ItemCarryController>()->CarryingItemsList().size();
    Step();
    if (shopper.GetComponent<world::ItemCarryController>()->CarryingItemsList().size() > before)
      handed.push_back(t);
  }
  ASSERT_EQ(static_cast<int>(handed.size()), wanted);
  if (wanted == 2) {
    EXPECT_NEAR(handed[1] - handed[0], 0.5f, 2 * kFrame);
  }
  ASSERT_TRUE(StepUntil([&] { return stack->CollectedMoney() == 4 * wanted; }, 1));
  ASSERT_TRUE(StepUntil([&] { return !shopper.gameObject().activeSelf(); }, 20))
      << "the served shopper walks back to its pool";

  // Down the stick onto the table's stack: the wallet grows by the charge times the income stat.
  const int before = Coins();
  ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= -1.5f; }));
  StepSeconds(1);
  EXPECT_EQ(Coins(), before + 4 * wanted);
  EXPECT_EQ(stack->CollectedMoney(), 0);
  // Off and on again: nothing more to pay.
  ASSERT_TRUE(Walk({0, 400}, [] { return At().x >= 0.5f; }));
  ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= -1.5f; }));
  StepSeconds(1);
  EXPECT_EQ(Coins(), before + 4 * wanted);
}

TEST_F(MeadowPlay, BillsOfAStackLandOnThePlayerWhoWalksOnThroughIt) {
  BootInto();
  if (HasFatalFailure())
    return;
  auto* stack = Find<scene::MoneyStackBehaviour>("Zone 0/Queue Table/Money Stack");
  ASSERT_NE(stack, nullptr);
  stack->AddMoney(15);  // what a few served shoppers leave: three bills
  StepSeconds(1);
  std::vector<engine::GameObject*> bills;
  for (engine::Transform* child : stack->transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (object.activeSelf() && object.name().find("Bill") != std::string::npos)
      bills.push_back(&object);
  }
  ASSERT_EQ(bills.size(), 3u);

  // A step to -x, off the ground the table's body takes (it reaches x 0 beside the table) yet
  // not so far that the player's capsule touches the stack's trigger; up to the stack's row, then
  // along it over the stack and on, a moment past the collection.
  ASSERT_TRUE(Walk({0, -400}, [] { return At().x <= -0.05f; }));
  ASSERT_GT(At().x, -0.1f);
  ASSERT_TRUE(Walk({-400, 0}, [] { return At().z >= -1; }));
  const int before = Coins();
  glm::vec3 collectedAt(0);
  int after = -1;
  ASSERT_TRUE(Walk({0, -400}, [&] {
    if (after < 0 && stack->CollectedMoney() == 0) {
      collectedAt = At();
      after = 0;
    }
    return after >= 0 && ++after > 18;  // 0.3 s, shorter than any flight
  }));
  StepSeconds(1.2f);
  EXPECT_EQ(Coins(), before + 15);
  EXPECT_GT(glm::distance(At(), collectedAt), 0.3f) << "the player walked on after collecting";
  for (engine::GameObject* bill : bills) {
    EXPECT_FALSE(bill->activeSelf());
    EXPECT_LT(glm::distance(bill->transform().position(), At()), 0.05f)
        << "a bill lands where the player is, not where the stack was collected";
  }
}

}  // namespace
}  // namespace zorrel::game_test
