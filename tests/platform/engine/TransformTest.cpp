/*
 * The tests move, turn, scale and reparent transforms and check what they then answer. World poses
 * are held against values worked out from the local poses alone, so a kept pose that was not
 * refreshed shows up as a difference. Some cases compare with numbers worked out by hand, others
 * run a list of single changes or a long random mix of them. The rest check the placement
 * listener, sibling order and paths, and the effect of a parent on whether its children are
 * active.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Transform.h"
#include "tests/support/HostFixture.h"

namespace zorrel::engine {
namespace {

// Each component is compared by itself, and the difference has to stay below eps. It is an
// absolute bound, so callers widen it where rounding errors add up.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

// The world matrix worked out afresh from the local poses up the parent chain, with nothing kept.
glm::mat4 FreshWorld(const Transform& t) {
  // Read from right to left, a point is scaled first, then turned, then moved. Another order would
  // let the scale stretch the translation or act along turned axes.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                          glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  return t.parent() != nullptr ? FreshWorld(*t.parent()) * local : local;
}

// The rotation is composed separately and not read from the world matrix, because an uneven scale
// above a turned child skews that matrix. Normalizing at each level keeps rounding from building
// up along the chain.
glm::quat FreshRotation(const Transform& t) {
  return t.parent() != nullptr ? glm::normalize(FreshRotation(*t.parent()) * t.localRotation())
                               : t.localRotation();
}

// Every world read of `t` answers what its local poses and parents say now.
::testing::AssertionResult ReadsCurrentWorldPose(const Transform& t) {
  const glm::mat4 world = FreshWorld(t);
  // The fourth column of the matrix holds the translation.
  const glm::vec3 position(world[3]);
  const glm::quat rotation = FreshRotation(t);
  // The components differ in size and none is zero, so a swapped or dropped axis changes the
  // result.
  const glm::vec3 probe(0.5f, -1, 2);
  // A quaternion and its negative are the same turn, so the absolute value of the dot product is
  // compared with 1. The point conversions run through a whole matrix or its inverse and get the
  // wider tolerance of 1e-3.
  const bool same = Near(t.position(), position) &&
                    glm::abs(glm::dot(t.rotation(), rotation)) > 1 - 1e-5f &&
                    Near(t.TransformPoint(probe), glm::vec3(world * glm::vec4(probe, 1)), 1e-3f) &&
                    Near(t.InverseTransformPoint(position + probe),
                         glm::vec3(glm::inverse(world) * glm::vec4(position + probe, 1)), 1e-3f) &&
                    Near(t.forward(), rotation * glm::vec3(0, 0, 1));
  if (same)
    return ::testing::AssertionSuccess();
  // The message gives positions only. If the two agree, one of the other reads differed: the
  // rotation, a point conversion or the forward axis.
  return ::testing::AssertionFailure()
         << t.Path() << " reads (" << t.position().x << ", " << t.position().y << ", "
         << t.position().z << "), now at (" << position.x << ", " << position.y << ", "
         << position.z << ")";
}

class Transforms : public zorrel::testing::HostFixture {};

TEST_F(Transforms, EulerAnglesRoundTripAndTurnTheAxesAsExpected) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward;
    glm::vec3 right;
  };
  // Angles come back between 0 and 360, so 350 must not return as -10. At a pitch of 90, yaw and
  // roll turn about the same line and many triples describe one rotation, yet the answer has to be
  // the plain 90, 0, 0.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // yaw right
      {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},  // pitch down
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},   // roll
      {{30, 45, 10}, {}, {}},               // round trip only
      {{350, 200, 5}, {}, {}},
  };
  GameObject& object = Make("Spinner");
  for (const Case& c : cases) {
    object.transform().SetEulerAngles(c.euler);
    EXPECT_TRUE(Near(object.transform().eulerAngles(), c.euler, 1e-3f))
        << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    // A forward axis has length 1, so a zero vector can mark the cases that state no axes.
    if (c.forward != glm::vec3(0)) {
      EXPECT_TRUE(Near(object.transform().forward(), c.forward));
      EXPECT_TRUE(Near(object.transform().right(), c.right));
    }
  }
}

// Forward lands on the direction, the right axis stays level, and straight up or a zero direction
// gives a finite rotation rather than a division by zero.
TEST(LookRotations, PointForwardAlongTheDirectionWithALevelRightAxis) {
  // The directions are not all of unit length, so the function has to normalize them itself. (0,
  // 0, 3) must give the same forward as (0, 0, 1).
  for (const glm::vec3 direction : {glm::vec3(0, 0, 3), glm::vec3(-5, 1, 4), glm::vec3(1, -2, -1),
                                    glm::vec3(0, 7, 0), glm::vec3(0, -1, 0)}) {
    SCOPED_TRACE(::testing::Message() << direction.x << "," << direction.y << "," << direction.z);
    const glm::quat q = LookRotation(direction);
    EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), glm::normalize(direction)));
    // Straight up and straight down are left out, as a vertical forward has no heading to derive a
    // right axis from. For these only the forward axis is checked.
    if (direction.x != 0 || direction.z != 0) {
      EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);
    }
  }
  const glm::quat none = LookRotation(glm::vec3(0));
  // The glm constructor takes w first, so this is the rotation that turns nothing.
  EXPECT_EQ(none, glm::quat(1, 0, 0, 0));
}

TEST_F(Transforms, ParentPoseComposesIntoWorldPose) {
  GameObject& parent = Make("Cart");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = Make("Crate", parent);
  child.transform().SetLocalPosition({0, 0, 1});
  // The local offset (0, 0, 1) is doubled to (0, 0, 2), the yaw of 90 turns it to (2, 0, 0), and
  // the cart's position makes it (12, 0, 0).
  EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
  EXPECT_TRUE(Near(child.transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
  EXPECT_TRUE(Near(child.transform().lossyScale(), {2, 2, 2}));

  child.transform().SetPosition({10, 5, 0});
  // The way back undoes the same steps. (10, 5, 0) less the cart's position is (0, 5, 0), the yaw
  // leaves the height alone, and the scale of 2 halves it to 2.5.
  EXPECT_TRUE(Near(child.transform().localPosition(), {0, 2.5f, 0}));
}

TEST_F(Transforms, ReparentingKeepsWorldPoseOnlyWhenAsked) {
  GameObject& a = Make("A");
  a.transform().SetPosition({5, 0, 0});
  GameObject& b = Make("B");
  b.transform().SetPosition({1, 1, 1});

  // With the world pose kept, the local position has to absorb the new parent: 1 - 5 gives -4 on
  // x.
  b.transform().SetParent(&a.transform(), true);
  EXPECT_TRUE(Near(b.transform().position(), {1, 1, 1}));
  EXPECT_TRUE(Near(b.transform().localPosition(), {-4, 1, 1}));

  // Going back to the top with the pose kept restores the local position (1, 1, 1). The next call
  // then keeps that local value under A, which moves the object to 5 + 1 = 6 on x.
  b.transform().SetParent(nullptr, true);
  b.transform().SetParent(&a.transform(), false);
  EXPECT_TRUE(Near(b.transform().localPosition(), {1, 1, 1}));
  EXPECT_TRUE(Near(b.transform().position(), {6, 1, 1}));
}

TEST_F(Transforms, ChildrenKeepSiblingOrderAndPathsNameTheRoute) {
  GameObject& root = Make("Level");
  GameObject& first = Make("Zone1", root);
  GameObject& second = Make("Zone2", root);
  GameObject& table = Make("Table", second);
  EXPECT_EQ(root.transform().GetChild(0), &first.transform());
  // Moving Zone2 to the front pushes Zone1 from index 0 to 1. Siblings are shifted, not swapped
  // out or dropped.
  second.transform().SetAsFirstSibling();
  EXPECT_EQ(root.transform().GetChild(0), &second.transform());
  EXPECT_EQ(first.transform().GetSiblingIndex(), 1);
  EXPECT_EQ(table.transform().Path(), "Level/Zone2/Table");
  // A search from a transform takes a path that starts below it, so "Level" is left out.
  // GameObject::Find takes the path from the root, or a bare name at any depth.
  EXPECT_EQ(root.transform().Find("Zone2/Table"), &table.transform());
  EXPECT_EQ(root.transform().Find("Zone3"), nullptr);
  EXPECT_EQ(GameObject::Find("Level/Zone2/Table"), &table);
  EXPECT_EQ(GameObject::Find("Table"), &table);
}

// A world pose once read is kept; each case reads the whole tree, changes one thing and reads
// again: every transform answers its current pose, however deep the change was.
TEST_F(Transforms, WorldReadsAnswerTheCurrentPoseAfterAnyChangeAboveOrBelow) {
  struct Case {
    const char* change;
    // A plain function pointer is enough because the lambdas capture nothing. They get every
    // object they may change as an argument.
    void (*apply)(GameObject& root, GameObject& arm, GameObject& hand, GameObject& other);
  };
  const Case cases[] = {
      {"root moved",
       [](GameObject& r, GameObject&, GameObject&, GameObject&) {
         r.transform().SetLocalPosition({3, 0, -2});
       }},
      {"root turned",
       [](GameObject& r, GameObject&, GameObject&, GameObject&) {
         r.transform().SetLocalRotation(EulerToQuat({0, 90, 0}));
       }},
      {"root scaled",
       [](GameObject& r, GameObject&, GameObject&, GameObject&) {
         r.transform().SetLocalScale({2, 1, 3});
       }},
      {"arm turned by euler",
       [](GameObject&, GameObject& a, GameObject&, GameObject&) {
         a.transform().SetLocalEulerAngles({30, 10, 0});
       }},
      {"arm rotated in place",
       [](GameObject&, GameObject& a, GameObject&, GameObject&) {
         a.transform().Rotate({0, 45, 0});
       }},
      {"arm rotated in world",
       [](GameObject&, GameObject& a, GameObject&, GameObject&) {
         a.transform().Rotate({10, 0, 0}, true);
       }},
      {"arm placed in world",
       [](GameObject&, GameObject& a, GameObject&, GameObject&) {
         a.transform().SetPositionAndRotation({1, 2, 3}, EulerToQuat({0, 0, 20}));
       }},
      {"arm translated",
       [](GameObject&, GameObject& a, GameObject&, GameObject&) {
         a.transform().Translate({0, 0, 1});
       }},
      {"arm looks elsewhere",
       [](GameObject&, GameObject& a, GameObject&, GameObject&) {
         a.transform().LookAt({-5, 1, 4});
       }},
      {"hand moved under a moved arm",
       [](GameObject&, GameObject& a, GameObject& h, GameObject&) {
         // Parent and child both change with no read in between, so the hand's kept pose is out of
         // date for two reasons at once.
         a.transform().SetLocalPosition({0, 4, 0});
         h.transform().SetLocalPosition({1, 0, 0});
       }},
      {"arm moved to the other root, pose kept",
       [](GameObject&, GameObject& a, GameObject&, GameObject& o) {
         a.transform().SetParent(&o.transform(), true);
       }},
      {"arm moved to the other root, local kept",
       [](GameObject&, GameObject& a, GameObject&, GameObject& o) {
         a.transform().SetParent(&o.transform(), false);
       }},
      {"hand moved to the top", [](GameObject&, GameObject&, GameObject& h,
                                   GameObject&) { h.transform().SetParent(nullptr, false); }},
      {"root lets its children go", [](GameObject& r, GameObject&, GameObject&,
                                       GameObject&) { r.transform().DetachChildren(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Every case builds a tree of its own. The trees of earlier cases remain in the scene under
    // the same names, which does no harm because nothing here is looked up by name.
    GameObject& root = Make("Root");
    root.transform().SetPosition({1, 0, 0});
    // The uneven scale reaches the arm's offset: (0, 1, 0) becomes (0, 2, 0), which puts the arm
    // at (1, 2, 0) and the hand at (1, 2, 2) before the change.
    root.transform().SetLocalScale({1, 2, 1});
    GameObject& arm = Make("Arm", root);
    arm.transform().SetLocalPosition({0, 1, 0});
    arm.transform().SetLocalEulerAngles({0, 0, 90});
    GameObject& hand = Make("Hand", arm);
    hand.transform().SetLocalPosition({0, 0, 2});
    GameObject& other = Make("Other");
    other.transform().SetPosition({-4, 0, 0});
    other.transform().SetEulerAngles({0, 180, 0});
    // This first read gives every transform a world pose to keep. Without it the reads after the
    // change would work everything out anew, and a missed refresh would go unnoticed.
    for (GameObject* object : {&root, &arm, &hand, &other})
      EXPECT_TRUE(ReadsCurrentWorldPose(object->transform()));
    c.apply(root, arm, hand, other);
    // The deepest first, so nothing above it was read again before it.
    for (GameObject* object : {&hand, &arm, &root, &other})
      EXPECT_TRUE(ReadsCurrentWorldPose(object->transform()));
  }
}

// Long mixed runs over a small forest: changes anywhere, reparenting (both ways) and copies, with
// reads of a few transforms between them, so parts of the tree are kept and parts are stale.
TEST_F(Transforms, KeptWorldPosesStayCurrentThroughMixedChanges) {
  // The fixed seed makes the run repeat itself under the same standard library, so the step number
  // in a failure leads back to the same state.
  std::mt19937 random(11);
  const auto pick = [&random](std::size_t count) {
    // Both bounds are inclusive, hence count - 1. The count must not be 0, as the subtraction
    // would wrap round to a huge value.
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  const auto range = [&random](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  std::vector<Transform*> all;
  for (int i = 0; i < 8; ++i) {
    // The first two objects are roots, so the list is never empty when a parent is picked. The
    // other six hang under any object made before them.
    GameObject& object = i < 2 ? Make("Top") : Make("Node", all[pick(all.size())]->gameObject());
    object.transform().SetLocalPosition({range(-3, 3), range(-3, 3), range(-3, 3)});
    all.push_back(&object.transform());
  }
  for (int step = 0; step < 400; ++step) {
    Transform& t = *all[pick(all.size())];
    // The pick runs from 0 to 6. The six cases take 0 to 5, and 6 falls to the default, a turn in
    // world space.
    switch (pick(7)) {
      case 0:
        t.SetLocalPosition({range(-3, 3), range(-3, 3), range(-3, 3)});
        break;
      case 1:
        t.SetLocalRotation(EulerToQuat({range(0, 360), range(0, 360), range(0, 360)}));
        break;
      case 2:
        // The scale stays between 0.5 and 2 and so clear of zero, because the check inverts the
        // world matrix and a zero scale has no inverse.
        t.SetLocalScale({range(0.5f, 2), range(0.5f, 2), range(0.5f, 2)});
        break;
      case 3:
        t.SetPosition({range(-5, 5), range(-5, 5), range(-5, 5)});
        break;
      case 4: {
        Transform& parent = *all[pick(all.size())];
        const bool kept = pick(2) == 0;
        // One time in four the transform goes to the top. Otherwise it moves under the picked
        // parent, unless that lies below the transform, which would close the hierarchy into a
        // loop.
        if (pick(4) == 0) {
          t.SetParent(nullptr, kept);
        } else if (!parent.IsChildOf(t)) {
          t.SetParent(&parent, kept);
        }
        break;
      }
      case 5:
        // The size is checked before copying, so one copied subtree can take the list past 24.
        // After that no more copies are made, which keeps the forest small.
        if (Transform* parent = all[pick(all.size())]; all.size() < 24 && !parent->IsChildOf(t)) {
          GameObject& copy = Instantiate(t.gameObject(), parent, pick(2) == 0);
          const std::size_t first = all.size();
          all.push_back(&copy.transform());
          // The list grows while the loop walks it, until the whole copied subtree is in. It goes
          // by index because push_back may move the elements and would invalidate iterators.
          for (std::size_t at = first; at < all.size(); ++at) {
            for (Transform* child : all[at]->children())
              all.push_back(child);
          }
        }
        break;
      default:
        t.SetRotation(EulerToQuat({0, range(0, 360), 0}));
        break;
    }
    // Only three transforms are read in each step. Reading all of them would refresh every kept
    // pose and leave nothing stale for the next change to meet.
    for (int read = 0; read < 3; ++read)
      ASSERT_TRUE(ReadsCurrentWorldPose(*all[pick(all.size())])) << "step " << step;
  }
  // The last pass reads every transform, including those the random reads happened to miss since
  // their last change.
  for (const Transform* t : all)
    EXPECT_TRUE(ReadsCurrentWorldPose(*t));
}

struct PlacementCount final : PlacementListener {
  int told = 0;
  void PlacementChanged() override { ++told; }
};

TEST_F(Transforms, PlacementListenerHearsEveryChangeUnderTheParentAndNothingElse) {
  struct Objects {
    Transform& object;
    Transform& parent;
    Transform& other;
  };
  struct Case {
    const char* change;
    // The exact number of calls is checked, so a change announced twice fails just as one not
    // announced at all.
    int told;
    void (*apply)(Objects& o);
  };
  // The listener hears about the object's placement under its parent. Setting position and
  // rotation together counts as two changes. A new scale, a move of the parent or setting the same
  // parent again counts as none, even where the object's world pose changes.
  const Case cases[] = {
      {"local position", 1,
       [](Objects& o) {
         o.object.SetLocalPosition({1, 2, 3});
       }},
      {"local rotation", 1,
       [](Objects& o) {
         o.object.SetLocalRotation(EulerToQuat({0, 40, 0}));
       }},
      {"local euler angles", 1,
       [](Objects& o) {
         o.object.SetLocalEulerAngles({10, 0, 0});
       }},
      {"world position", 1,
       [](Objects& o) {
         o.object.SetPosition({4, 0, 1});
       }},
      {"world rotation", 1,
       [](Objects& o) {
         o.object.SetRotation(EulerToQuat({0, 0, 25}));
       }},
      {"position and rotation", 2,
       [](Objects& o) {
         o.object.SetPositionAndRotation({1, 1, 1}, EulerToQuat({0, 90, 0}));
       }},
      {"local turn", 1,
       [](Objects& o) {
         o.object.Rotate({0, 15, 0});
       }},
      {"world turn", 1,
       [](Objects& o) {
         o.object.Rotate({0, 15, 0}, true);
       }},
      {"translate", 1,
       [](Objects& o) {
         o.object.Translate({0, 0, 2});
       }},
      {"look at", 1,
       [](Objects& o) {
         o.object.LookAt({5, 0, 5});
       }},
      {"new parent, local pose kept", 1, [](Objects& o) { o.object.SetParent(&o.other, false); }},
      // The parent, then the world position and rotation kept under it.
      {"to the scene root, world pose kept", 3,
       [](Objects& o) { o.object.SetParent(nullptr, true); }},
      {"the same parent", 0, [](Objects& o) { o.object.SetParent(&o.parent); }},
      {"scale", 0,
       [](Objects& o) {
         o.object.SetLocalScale({2, 2, 2});
       }},
      {"a move of the parent", 0,
       [](Objects& o) {
         o.parent.SetPosition({0, 5, 0});
         o.parent.Rotate({0, 30, 0});
       }},
  };
  for (const Case& c : cases) {
    GameObject& parent = Make("Parent");
    GameObject& object = Make("Object", parent);
    parent.transform().SetPosition({2, 0, -1});
    // The scene is laid out before the listener is attached, so the parent link and the starting
    // position are not counted.
    Objects objects{object.transform(), parent.transform(), Make("Other").transform()};
    PlacementCount count;
    object.transform().SetPlacementListener(&count);
    c.apply(objects);
    EXPECT_EQ(count.told, c.told) << c.change;
    // The listener is a local variable and the object lives on after this pass, so it has to be
    // taken off before it goes out of scope.
    object.transform().SetPlacementListener(nullptr);
    // A move that would normally be announced shows that the listener is really off: the count
    // must stay as it was.
    object.transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(count.told, c.told) << c.change << ": told after the listener was taken off";
  }
}

TEST_F(Transforms, ParentingUnderOwnChildIsRefused) {
  LogCapture log;
  GameObject& root = Make("Root");
  GameObject& child = Make("Child", root);
  // Accepting this would make each object the parent of the other, and a walk up the parents would
  // never end. The call has to leave both links as they were and log one error.
  root.transform().SetParent(&child.transform());
  EXPECT_EQ(root.transform().parent(), nullptr);
  EXPECT_EQ(child.transform().parent(), &root.transform());
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(Transforms, MovingUnderAnInactiveParentDeactivatesInHierarchy) {
  GameObject& hidden = Make("Hidden");
  hidden.SetActive(false);
  GameObject& item = Make("Item");
  item.transform().SetParent(&hidden.transform());
  // Item was never switched off itself. It is inactive only through its new parent, and that is
  // enough for GameObject::Find to pass over it.
  EXPECT_FALSE(item.activeInHierarchy());
  EXPECT_EQ(GameObject::Find("Item"), nullptr);
}

}  // namespace
}  // namespace zorrel::engine
