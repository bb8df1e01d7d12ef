/*
 * Checks where a tank places items, how a box area draws and clamps points, and when a zone
 * reports the player to its owner. Tank and area tests call the component directly and compare the
 * points it returns with worked-out ones. Zone tests share a fixture in which two behaviours on
 * one trigger object report to one recording owner. They unhook the behaviour they are not about
 * with Initialise(nullptr), move the player, step frames and read the recorded calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/physics/Colliders.h"
#include "stations/flow/BoundArea.h"
#include "stations/flow/InteractableZoneBehaviour.h"
#include "stations/flow/ItemStorageTank.h"
#include "tests/stations/StationFixture.h"

namespace zorrel::stations {
namespace {

using Flow = testing::StationFixture;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The tank lies around its transform: a size of 2 over two columns gives cells 1 wide, so column 0
// is centred at 10 - 1 + 0.5 = 9.5. The fifth item finds all four cells holding one and starts a
// second layer at 1 + height 1 + spacing 0.1 = 2.1.
TEST_F(Flow, ATankFillsLayerByLayerInRowOrderAndFreesTheLastFullestCell) {
  auto& tank = Make("Tank").AddComponent<ItemStorageTank>();
  tank.transform().SetPosition({10, 1, 0});
  tank.fixedRows = 2;
  tank.fixedColumns = 2;
  tank.spacing = 0.1f;
  tank.tankSize = {2, 0, 2};
  tank.Initialize(5, 1);
  // Cells: row 0 at z -0.5, row 1 at z 0.5; column 0 at x 9.5, column 1 at x 10.5.
  const glm::vec3 expected[] = {
      {9.5f, 1, -0.5f}, {10.5f, 1, -0.5f}, {9.5f, 1, 0.5f}, {10.5f, 1, 0.5f}, {9.5f, 2.1f, -0.5f}};
  for (int i = 0; i < 5; ++i) {
    glm::vec3 at;
    tank.AddItem(at);
    ExpectNear(at, expected[i], "item " + std::to_string(i));
  }

  tank.Initialize(5, 1);  // initialising again empties every cell
  glm::vec3 at;
  tank.AddItem(at);
  tank.AddItem(at);
  tank.RemoveLastItem();  // both filled cells hold one: the later in row order is freed
  EXPECT_EQ(tank.NumberOfItemsInCell()[0][0].numberOfItems, 1);
  EXPECT_EQ(tank.NumberOfItemsInCell()[0][1].numberOfItems, 0);
  // The counts are now 1, 0, 0, 0, so the first empty cell in row order is column 1 of row 0.
  tank.AddItem(at);
  ExpectNear(at, expected[1], "the freed place is taken again");
}

// Row and column counts below 1 are each logged and read as 1, hence two log entries and a single
// cell centred on the tank.
TEST_F(Flow, ATankWithoutRowsReadsAsOneAndRemovingFromEmptyDoesNothing) {
  auto& tank = Make("Tank").AddComponent<ItemStorageTank>();
  tank.fixedRows = 0;
  tank.fixedColumns = -2;
  tank.tankSize = {1, 0, 1};
  tank.Initialize(3, 0.5f);
  EXPECT_EQ(Logged("[ItemStorageTank]"), 2);
  ASSERT_EQ(tank.NumberOfItemsInCell().size(), 1u);
  ASSERT_EQ(tank.NumberOfItemsInCell()[0].size(), 1u);
  // The count has to stop at 0; if it went to -1, the next item would be given a wrong layer.
  tank.RemoveLastItem();
  EXPECT_EQ(tank.NumberOfItemsInCell()[0][0].numberOfItems, 0);
  glm::vec3 at;
  tank.AddItem(at);
  ExpectNear(at, {0, 0, 0}, "first place after a removal from empty");
  tank.AddItem(at);
  ExpectNear(at, {0, 0.5f, 0}, "second place");
}

TEST_F(Flow, ABoundAreaDrawsInsideItsBoxAndClampsPlacedPointsIntoIt) {
  engine::Random::Shared().Seed(7);
  auto& area = Make("Area").AddComponent<BoundArea>();
  area.transform().SetPosition({5, 0, 5});
  area.center = {0, 1, 0};
  // size reaches from the centre to each side, so around the centre (5, 1, 5) the box spans x 4 to
  // 6, y 0.5 to 1.5 and z 3 to 7.
  area.size = {1, 0.5f, 2};
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 p = area.GetRandomPositionInRange() - glm::vec3(5, 1, 5);
    ASSERT_LE(std::abs(p.x), 1.0f);
    ASSERT_LE(std::abs(p.y), 0.5f);
    ASSERT_LE(std::abs(p.z), 2.0f);
  }
  engine::GameObject& holder = Make("Holder");
  holder.transform().SetPosition({5, 1, 4});  // facing +z
  ExpectNear(area.GetRandomPlacePositionInArea(holder.transform(), 0, 2, 2), {5, 1, 6},
             "two ahead, inside");
  holder.transform().SetPosition({5, 1, 6});
  // From z 6, two ahead would be 8, past the far side at 7, so z is cut back while x and y stay.
  ExpectNear(area.GetRandomPlacePositionInArea(holder.transform(), 0, 2, 2), {5, 1, 7},
             "two ahead, clamped to the far side");
  // Each axis is clamped by itself: x 0 rises to 4, y 9 drops to 1.5 and z 5.5 stays.
  ExpectNear(area.NormalizePositionInBoundArea({0, 9, 5.5f}), {4, 1.5f, 5.5f}, "clamped");
}

// An owner that notes every call.
class NotedZone final : public engine::Component, public IInteractableZoneWithTrigger {
 public:
  std::vector<std::string> calls;
  void OnZoneEnter(world::PlayerController&) override { calls.push_back("enter"); }
  void OnZoneExit(world::PlayerController&) override { calls.push_back("exit"); }
  void OnZoneTriggerActivated(world::PlayerController&) override { calls.push_back("activated"); }
};

// An owner with enter and exit but no activation, for the behaviour that needs one to refuse.
class PlainZone final : public engine::Component, public IInteractableZone {
 public:
  void OnZoneEnter(world::PlayerController&) override {}
  void OnZoneExit(world::PlayerController&) override {}
};

class Zones : public Flow {
 protected:
  // Both behaviours get the same owner, so with both hooked up one arrival would be noted twice.
  // The player starts ten units from the box, so tests begin with no call noted.
  Zones() {
    engine::GameObject& object = Make("Trigger");
    object.transform().SetPosition({0, 0, 10});
    auto& box = object.AddComponent<physics::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({2, 2, 2});
    owner = &object.AddComponent<NotedZone>();
    engine::GameObject& graphic = Make("Fill", object);
    graphic.transform().SetLocalScale(glm::vec3(0));
    simple = &object.AddComponent<InteractableZoneBehaviour>();
    simple->Initialise(owner);
    timed = &object.AddComponent<InteractableZoneWithTriggerBehaviour>();
    timed->triggerDelay = 1;
    timed->graphicsActiveSize = 2;
    timed->graphicsTransform = &graphic.transform();
    timed->Initialise(owner);
    // A second collider of the player, on a child, also tagged "Player".
    engine::GameObject& feet = Make("Feet", player->gameObject());
    feet.SetTag("Player");
    feet.AddComponent<physics::SphereCollider>().SetTrigger(true);
    player->transform().SetPosition({0, 0, 0});
    Step(2);
  }
  void Walk(glm::vec3 to) {
    player->transform().SetPosition(to);
    Step(2);
  }
  float GraphicScale() const { return timed->graphicsTransform.Get()->localScale().x; }

  NotedZone* owner = nullptr;
  InteractableZoneBehaviour* simple = nullptr;
  InteractableZoneWithTriggerBehaviour* timed = nullptr;
};

// The enter comes with the first of the player's colliders and the exit with the last, so one
// collider's coming or going does not settle it. The crate has a collider too but lacks the
// "Player" tag.
TEST_F(Zones, TwoPlayerCollidersGiveOneEnterAndOneExitAndOthersNone) {
  engine::GameObject& crate = Make("Crate");
  crate.AddComponent<physics::SphereCollider>().SetTrigger(true);
  crate.transform().SetPosition({0, 0, 10});
  Step(2);
  EXPECT_TRUE(owner->calls.empty());

  timed->Initialise(nullptr);  // only the plain behaviour speaks now
  Walk({0, 0, 10});
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"enter"}));
  // The feet leave first, then the body: still one exit.
  player->gameObject().transform().GetChild(0)->SetLocalPosition({0, 0, -20});
  Step(2);
  EXPECT_EQ(owner->calls.size(), 1u);
  Walk({0, 0, 0});
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(Zones, LeavingBeforeTheDelayNeverActivatesAndComingBackGrowsFromZero) {
  simple->Initialise(nullptr);
  Walk({0, 0, 10});
  StepSeconds(0.6f);
  EXPECT_GT(GraphicScale(), 0.5f);
  Walk({0, 0, 0});
  EXPECT_EQ(GraphicScale(), 0);
  // Long enough for the rest of the 1 s delay to run out, had leaving not stopped it.
  StepSeconds(1.5f);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"enter", "exit"}));

  Walk({0, 0, 10});
  // Growth resumed from the first visit would already be above 0.5; a scale below 0.2 shows that
  // the delay starts over.
  EXPECT_LT(GraphicScale(), 0.2f);
  StepSeconds(1.1f);
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"enter", "exit", "enter", "activated"}));
  EXPECT_EQ(GraphicScale(), 0);
}

TEST_F(Zones, AnOwnerThatCannotBeActivatedIsLoggedAndCleared) {
  PlainZone& plain = timed->gameObject().AddComponent<PlainZone>();
  // PlainZone does not implement the trigger interface, so the behaviour ends up with no owner at
  // all, not with the earlier one.
  timed->Initialise(&plain);
  EXPECT_EQ(timed->InteractableZone(), nullptr);
  EXPECT_EQ(Logged("cannot be activated"), 1);
  simple->Initialise(nullptr);
  Walk({0, 0, 10});
  StepSeconds(1.5f);
  EXPECT_TRUE(owner->calls.empty());
}

}  // namespace
}  // namespace zorrel::stations
