/*
 * Calls a door's trigger handlers by hand and checks when its two leaves open, stay open and
 * close. The fixture builds a door with a left and a right leaf, Actor makes the colliders that
 * enter and leave, and the tests advance time to land in the middle of a move or after it. Whether
 * the door should be open depends on who is still inside, so the order of enter and exit calls is
 * what each test varies.
 */
#include "scene/level/DoorBehaviour.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"
#include "platform/physics/Colliders.h"
#include "tests/support/HostFixture.h"
#include "world/hub/HumanObjectBrain.h"

namespace zorrel::scene {
namespace {

class DoorTest : public testing::HostFixture {
 protected:
  DoorTest() {
    engine::GameObject& object = Make("Door");
    door = &object.AddComponent<DoorBehaviour>();
    door->leftDoorTransform = &Make("Left", object).transform();
    door->rightDoorTransform = &Make("Right", object).transform();
    door->openTime = 0.3f;
    door->closeTime = 0.3f;
  }
  // The tag and the brain together decide whether the door reacts. The player is made without a
  // brain, visitors and nurses with one.
  physics::Collider& Actor(std::string_view tag, bool withBrain = true) {
    engine::GameObject& actor = Make(tag);
    actor.SetTag(tag);
    if (withBrain)
      actor.AddComponent<world::HumanObjectBrain>();
    return actor.AddComponent<physics::SphereCollider>();
  }
  // One second outlasts a 0.3 s move, and also a closing move followed by a reopening one.
  void Settle() { StepSeconds(1.0f); }

  DoorBehaviour* door = nullptr;
};

TEST_F(DoorTest, DoorsStayOpenWhileAnyoneIsInside) {
  physics::Collider& first = Actor("Visitor");
  physics::Collider& second = Actor("Visitor");
  door->OnTriggerEnter(first);
  door->OnTriggerEnter(second);
  door->OnTriggerEnter(second);  // a second collider of one visitor counts once
  Settle();
  EXPECT_TRUE(door->IsOpened());
  EXPECT_EQ(door->ActiveVisitorsCount(), 2);
  EXPECT_NEAR(door->leftDoorTransform->localEulerAngles().y, 98, 0.1);
  door->OnTriggerExit(first);
  Settle();
  EXPECT_TRUE(door->IsOpened());

  physics::Collider& player = Actor("Player", false);
  door->OnTriggerEnter(player);
  // The last visitor leaves here, so only the player can be holding the doors open.
  door->OnTriggerExit(second);
  Settle();
  EXPECT_TRUE(door->IsOpened()) << "the player is still inside";
  door->OnTriggerExit(player);
  Settle();
  EXPECT_FALSE(door->IsOpened());
}

TEST_F(DoorTest, ANurseKeepsThemOpenAfterThePlayerLeaves) {
  physics::Collider& player = Actor("Player", false);
  physics::Collider& nurse = Actor("Nurse");
  door->OnTriggerEnter(player);
  door->OnTriggerEnter(nurse);
  door->OnTriggerExit(player);
  Settle();
  EXPECT_TRUE(door->IsOpened());
}

TEST_F(DoorTest, AVisitorEnteringWhileTheyCloseGetsThemOpenAgain) {
  physics::Collider& visitor = Actor("Visitor");
  door->OnTriggerEnter(visitor);
  Settle();
  door->OnTriggerExit(visitor);
  // A third of the 0.3 s closing time, so the visitor comes back while the doors are moving.
  StepSeconds(0.1f);
  ASSERT_TRUE(door->IsMoving());
  door->OnTriggerEnter(visitor);  // ignored by the move itself
  Settle();
  EXPECT_TRUE(door->IsOpened()) << "the doors go on to what their occupants call for";
  EXPECT_FALSE(door->IsMoving());
}

// A third of the way through each move, the doors stand where their easing puts them.
TEST_F(DoorTest, EachMoveFollowsItsOwnEasing) {
  using core::Ease;
  struct Case {
    Ease::Type open;
    Ease::Type close;
  };
  // The opening and closing easings differ in the last two cases, so using one in place of the
  // other would show.
  const Case cases[] = {{Ease::Type::Linear, Ease::Type::Linear},
                        {Ease::Type::CubicOut, Ease::Type::CubicIn},
                        {Ease::Type::SineOut, Ease::Type::QuadOutIn}};
  physics::Collider& player = Actor("Player", false);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.open));
    door->openEasing = c.open;
    door->closeEasing = c.close;
    door->OnTriggerEnter(player);
    StepSeconds(0.1f);
    // The right leaf turns the negative way but its angle reads between 0 and 360. With linear
    // easing a third of -98 is about -32.7, read as 327.3, hence the 360 taken off.
    EXPECT_NEAR(door->rightDoorTransform->localEulerAngles().y - 360,
                -98 * Ease::Interpolate(1.0f / 3, c.open), 2);
    Settle();
    ASSERT_TRUE(door->IsOpened());
    door->OnTriggerExit(player);
    StepSeconds(0.1f);
    // Closing runs from 98 back to 0: with linear easing two thirds are left after 0.1 s, about
    // 65.3 degrees.
    EXPECT_NEAR(door->leftDoorTransform->localEulerAngles().y,
                98 * (1 - Ease::Interpolate(1.0f / 3, c.close)), 2);
    Settle();
    ASSERT_FALSE(door->IsOpened());
    // Measured as the rotation's whole angle, because a closed leaf's Euler angle could read near
    // 0 or near 360.
    EXPECT_NEAR(glm::angle(door->rightDoorTransform->localRotation()), 0, 0.01);
  }
}

TEST_F(DoorTest, OthersChangeNothing) {
  // Each actor meets only one condition: the first has the right tag but no brain, the second a
  // brain but another tag.
  door->OnTriggerEnter(Actor("Visitor", false));
  door->OnTriggerEnter(Actor("Storage"));
  Settle();
  EXPECT_FALSE(door->IsOpened());
  EXPECT_EQ(door->ActiveVisitorsCount(), 0);
}

}  // namespace
}  // namespace zorrel::scene
